#pragma once
// SkeletonData: what a skeleton file holds, shared read-only by every skeleton made from it:
// bones (parents before children), slots in drawing order, skins, keyed event kinds and
// animations.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Skin.h"
#include "platform/ui/Color.h"

namespace Platform {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;  // drawing aid only
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    std::string attachmentName;  // shown in the setup pose; empty: nothing
};

// A kind of keyed event with its default values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
  public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;  // in file order
    std::shared_ptr<const Skin> defaultSkin;         // the skin named "default", or nullptr
    std::vector<std::unique_ptr<EventData>> events;  // stable addresses: keyed events point here
    std::vector<std::unique_ptr<Animation>> animations;

    // Index of the bone of this name, or -1.
    int FindBoneIndex(std::string_view boneName) const;
    // Index of the slot of this name, or -1.
    int FindSlotIndex(std::string_view slotName) const;
    // The skin of this name, or nullptr.
    std::shared_ptr<const Skin> FindSkin(std::string_view skinName) const;
    // The animation of this name, or nullptr.
    const Animation* FindAnimation(std::string_view animationName) const;
    // The event kind of this name, or nullptr.
    const EventData* FindEvent(std::string_view eventName) const;
};

}  // namespace Platform
