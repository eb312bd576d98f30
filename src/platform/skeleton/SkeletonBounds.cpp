/*
 * Measures a skeleton without a component: it builds a temporary one, poses it, and grows a box
 * over the skeleton-space vertices of its region and mesh attachments. The box comes from vertices
 * alone, so colour and transparency do not shrink it.
 */
#include "platform/skeleton/SkeletonBounds.h"

#include <algorithm>
#include <vector>

#include "platform/skeleton/Skeleton.h"

namespace Platform {

bool SetupPoseBounds(const std::shared_ptr<const SkeletonData>& data, std::string_view skinName,
                     Rect& out) {
    if (!data) return false;
    Skeleton skeleton(data);
    if (!skinName.empty() && data->FindSkin(skinName)) skeleton.SetSkin(skinName);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<float> v;
    for (const Slot& slot : skeleton.Slots()) {
        const Attachment* a = slot.attachment.get();
        if (!a || !a->Renders()) continue;
        const Bone& bone = skeleton.Bones()[static_cast<size_t>(slot.bone)];
        if (a->type() == AttachmentType::Region) {
            v.resize(8);
            static_cast<const RegionAttachment*>(a)->WorldCorners(bone, v.data());
        } else {
            const auto* mesh = static_cast<const MeshAttachment*>(a);
            if (!mesh->geometry) continue;
            // The buffer is resized to exactly this attachment's floats, because the loop below
            // walks its whole length.
            v.resize(static_cast<size_t>(2 * mesh->geometry->VertexCount()));
            mesh->WorldVertices(bone, v.data());
        }
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            // The first vertex seeds the box; starting from zero would pull the origin into it.
            if (!any) {
                x0 = x1 = v[i];
                y0 = y1 = v[i + 1];
                any = true;
            }
            x0 = std::min(x0, v[i]);
            x1 = std::max(x1, v[i]);
            y0 = std::min(y0, v[i + 1]);
            y1 = std::max(y1, v[i + 1]);
        }
    }
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace Platform
