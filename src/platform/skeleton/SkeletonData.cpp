/*
 * Looks things up by name in a loaded skeleton, walking each list from the front and returning the
 * first match. Bones and slots come back as their stored index, the rest as pointers.
 */
#include "platform/skeleton/SkeletonData.h"

namespace Platform {

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s->name() == skinName) return s;
    return nullptr;
}

// The pointer is borrowed: it lasts only as long as this SkeletonData keeps the animation.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a->name == animationName) return a.get();
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (const auto& e : events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

}  // namespace Platform
