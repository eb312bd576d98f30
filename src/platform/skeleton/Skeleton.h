#pragma once
// Skeleton: one posed instance of a SkeletonData: bones with their local pose and world
// transform, slots with their colour and attachment, the current skin and an overall colour.
// Skeleton space has y up; its origin is the owning object's position.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace Platform {

class Skeleton {
  public:
    // A skeleton in the setup pose with the default skin. data must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    Color color;  // multiplies every slot's colour

    const SkeletonData& Data() const { return *data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }

    // --- Skins ---
    // The current skin, or nullptr when only the default skin is used.
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    // Uses another skin (nullptr: the default skin only); every slot shows what its
    // attachment name finds in the new skin, else in the default skin.
    void SetSkin(std::shared_ptr<const Skin> newSkin);
    // Uses the data's skin of this name; false (and no change) when there is none.
    bool SetSkin(std::string_view skinName);

    // --- Setup pose ---
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Puts every slot's colour and attachment back to the setup pose.
    void SetSlotsToSetupPose();

    // --- Attachments and lookups ---
    // The attachment of a slot by name: the current skin's, else the default skin's, or null.
    AttachmentRef GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // Shows a named attachment in a named slot (empty name: nothing). Throws
    // std::invalid_argument naming what is missing for an unknown slot or attachment.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Shows an attachment by name in a slot by index; a name the skins lack shows nothing.
    void SetSlotAttachment(int slotIndex, std::string_view attachmentName);
    // Index of the slot of this name, or -1.
    int FindSlotIndex(std::string_view slotName) const { return data_->FindSlotIndex(slotName); }
    Bone* FindBone(std::string_view boneName);
    Slot* FindSlot(std::string_view slotName);

    // --- Transforms ---
    // Works out every bone's world transform from the local poses, parents first.
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::shared_ptr<const Skin> skin_;
};

}  // namespace Platform
