#include "platform/skeleton/SkeletonComponent.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawList.h"

namespace Platform {

namespace {

Color Multiply(Color a, const Color& b) {
    a.r *= b.r;
    a.g *= b.g;
    a.b *= b.b;
    a.a *= b.a;
    return a;
}

}  // namespace

SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other),
      skeletonDataAsset(other.skeletonDataAsset),
      initialSkinName(other.initialSkinName),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      scale(other.scale),
      color(other.color) {}

// --- State ---

void SkeletonComponent::Initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    skeleton_.reset();
    state_.reset();
    if (!skeletonDataAsset || !skeletonDataAsset->data) return;
    const auto& data = skeletonDataAsset->data;
    skeleton_ = std::make_shared<Skeleton>(data);
    state_ = std::make_shared<AnimationState>(data);
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        throw std::invalid_argument("skeleton \"" + data->name + "\" has no skin \"" +
                                    initialSkinName + "\"");
    skeleton_->SetSlotsToSetupPose();
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

// --- Frames ---

void SkeletonComponent::OnLateUpdate() {
    Advance(Time::DeltaTime());
}

void SkeletonComponent::Advance(float dt) {
    if (!state_) return;
    // A listener may rebuild this component (new skeleton data): the running state and
    // skeleton stay alive until this step is over.
    const auto state = state_;
    const auto skeleton = skeleton_;
    state->Update(dt * timeScale);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    state->DeliverNotifications();
}

// --- Drawing ---

Vec2 SkeletonComponent::ToSpace(float x, float y) const {
    const Vec3 at = gameObject()->Position();
    const Vec3 s = gameObject()->WorldScale();
    return {at.x + x * scale * s.x, at.y + y * scale * s.y};
}

template <class F>
void SkeletonComponent::ForEachDrawn(F&& visit) const {
    if (!skeleton_) return;
    const auto& bones = skeleton_->Bones();
    for (const Slot& slot : skeleton_->Slots()) {
        const Attachment* a = slot.attachment.get();
        if (!a || !a->Renders()) continue;
        const Bone& bone = bones[static_cast<size_t>(slot.bone)];
        if (a->type() == AttachmentType::Region) {
            vertices_.resize(8);
            static_cast<const RegionAttachment*>(a)->WorldCorners(bone, vertices_.data());
            visit(slot, *a, vertices_.data(), 4);
        } else {
            const auto* mesh = static_cast<const MeshAttachment*>(a);
            if (!mesh->geometry) continue;
            const int n = mesh->geometry->VertexCount();
            vertices_.resize(static_cast<size_t>(2 * n));
            mesh->WorldVertices(bone, vertices_.data());
            visit(slot, *a, vertices_.data(), n);
        }
    }
}

void SkeletonComponent::Draw(DrawContext& ctx) const {
    DrawList& list = ctx.list;
    size_t batch = list.items.size();  // the item this component adds to, once it has one
    bool open = false;
    const Color base = Multiply(skeleton_ ? skeleton_->color : Color::White(), color);
    ForEachDrawn([&](const Slot& slot, const Attachment& a, const float* v, int n) {
        const AtlasRegion* region = a.Region();
        const Sprite* sprite = region ? region->page.get() : nullptr;
        const Material* material = region ? region->material.get() : nullptr;
        // Consecutive attachments from the same picture and material share one mesh item.
        if (!open || list.items[batch].sprite != sprite || list.items[batch].material != material) {
            DrawItem item;
            item.kind = DrawItem::Kind::Mesh;
            item.sprite = sprite;
            item.material = material;
            item.firstVertex = static_cast<uint32_t>(list.vertices.size());
            item.firstIndex = static_cast<uint32_t>(list.indices.size());
            batch = list.items.size();
            list.items.push_back(item);
            open = true;
        }
        DrawItem& item = list.items[batch];
        const auto first = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
        Color tint =
            Multiply(Multiply(base, slot.color), a.type() == AttachmentType::Region
                                                     ? static_cast<const RegionAttachment&>(a).color
                                                     : static_cast<const MeshAttachment&>(a).color);
        tint.a *= ctx.alpha;
        float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<float>* meshUVs = nullptr;
        const MeshGeometry* geometry = nullptr;
        if (a.type() == AttachmentType::Region) {
            static_cast<const RegionAttachment&>(a).CornerUVs(uv);
        } else {
            const auto& mesh = static_cast<const MeshAttachment&>(a);
            geometry = mesh.geometry.get();
            if (mesh.region && mesh.uvs) meshUVs = mesh.uvs.get();
        }
        for (int i = 0; i < n; ++i) {
            const Vec2 inSpace = ToSpace(v[2 * i], v[2 * i + 1]);
            const Vec2 p = ctx.ToScreen({inSpace.x, inSpace.y, 0});
            MeshVertex mv{p.x, p.y, 0, 0, tint};
            if (region && !geometry) {
                mv.u = uv[2 * i];
                mv.v = uv[2 * i + 1];
            } else if (meshUVs && static_cast<size_t>(2 * i + 1) < meshUVs->size()) {
                mv.u = region->U((*meshUVs)[static_cast<size_t>(2 * i)]);
                mv.v = region->V((*meshUVs)[static_cast<size_t>(2 * i + 1)]);
            }
            if (geometry && !geometry->colors.empty())
                mv.color = Multiply(tint, geometry->colors[static_cast<size_t>(i)]);
            list.vertices.push_back(mv);
        }
        if (geometry) {
            for (uint32_t t : geometry->triangles)
                list.indices.push_back(first + t);
        } else {
            for (uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u})
                list.indices.push_back(first + t);
        }
        item.vertexCount = static_cast<uint32_t>(list.vertices.size()) - item.firstVertex;
        item.indexCount = static_cast<uint32_t>(list.indices.size()) - item.firstIndex;
    });
}

bool SkeletonComponent::Bounds(Rect& out) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ForEachDrawn([&](const Slot&, const Attachment&, const float* v, int n) {
        for (int i = 0; i < n; ++i) {
            const Vec2 p = ToSpace(v[2 * i], v[2 * i + 1]);
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    });
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace Platform
