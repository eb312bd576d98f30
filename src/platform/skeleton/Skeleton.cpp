/*
 * Poses a skeleton from shared, read-only data: local bone values become world matrices, and slot
 * attachment names become attachments. Bones and slots are sized once, in the constructor, and
 * point back into the data that data_ keeps alive. A slot stores both a name and the attachment
 * found for it, so a skin change can look the names up again. Changing a local pose leaves the
 * world matrices as they were until UpdateWorldTransform runs.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
}

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// The skin is still null here, so the setup pose takes its attachments from the default skin.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("a skeleton needs skeleton data");
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

// --- Skins ---

void Skeleton::SetSkin(std::shared_ptr<const Skin> newSkin) {
    skin_ = std::move(newSkin);
    // The slot's name outlives a failed lookup: a name found in neither skin shows nothing now,
    // and shows again after a change to a skin that has it.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.attachment = s.attachmentName.empty()
                           ? nullptr
                           : GetAttachment(static_cast<int>(i), s.attachmentName);
    }
}

bool Skeleton::SetSkin(std::string_view skinName) {
    auto found = data_->FindSkin(skinName);
    if (!found) return false;
    SetSkin(std::move(found));
    return true;
}

// --- Setup pose ---

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_)
        b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.attachmentName = s.data->attachmentName;
        s.attachment = s.attachmentName.empty()
                           ? nullptr
                           : GetAttachment(static_cast<int>(i), s.attachmentName);
    }
}

// --- Attachments and lookups ---

AttachmentRef Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    // The fallback works per attachment, so a skin need hold only what differs from the default
    // one.
    if (skin_)
        if (const auto& a = skin_->GetAttachment(slotIndex, attachmentName)) return a;
    if (data_->defaultSkin) return data_->defaultSkin->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int index = FindSlotIndex(slotName);
    if (index < 0)
        throw std::invalid_argument("skeleton \"" + data_->name + "\" has no slot \"" +
                                    std::string(slotName) + "\"");
    // Both checks come before the slot is touched, so a throw leaves it as it was.
    if (!attachmentName.empty() && !GetAttachment(index, attachmentName))
        throw std::invalid_argument("skeleton \"" + data_->name + "\" has no attachment \"" +
                                    std::string(attachmentName) + "\" for slot \"" +
                                    std::string(slotName) + "\" in its skins");
    SetSlotAttachment(index, attachmentName);
}

void Skeleton::SetSlotAttachment(int slotIndex, std::string_view attachmentName) {
    Slot& s = slots_.at(static_cast<size_t>(slotIndex));
    // A repeated name skips the lookup only if it found something last time; a non-empty name with
    // a null attachment is looked up again.
    if (s.attachmentName == attachmentName && (s.attachment || attachmentName.empty())) return;
    s.attachmentName.assign(attachmentName);
    s.attachment = attachmentName.empty() ? nullptr : GetAttachment(slotIndex, attachmentName);
}

Bone* Skeleton::FindBone(std::string_view boneName) {
    const int i = data_->FindBoneIndex(boneName);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view slotName) {
    const int i = FindSlotIndex(slotName);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

// --- Transforms ---

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones_) {
        // NaN, the cache's starting value, equals nothing, so the first pass over a bone fills the
        // cache.
        if (!(b.rotation == b.cachedRotation)) {
            b.cosRotation = std::cos(b.rotation * kDegrees);
            b.sinRotation = std::sin(b.rotation * kDegrees);
            b.cachedRotation = b.rotation;
        }
        const float cs = b.cosRotation, sn = b.sinRotation;
        // Rotation times scale: at 90 degrees with scaleX 2 and scaleY 1, la and ld are about 0,
        // lb is about -1 and lc about 2, so local x points up at double length.
        const float la = cs * b.scaleX, lb = -sn * b.scaleY;
        const float lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        // The parent's matrix is read as already updated, so a parent must come before its
        // children in bones_.
        const Bone& p = bones_[static_cast<size_t>(b.parent)];
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

}  // namespace Platform
