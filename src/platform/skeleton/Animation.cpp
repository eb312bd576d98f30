/*
 * Turns keyed timelines into a pose and gathers the events that a span of time passes. For a bone
 * or colour timeline, the last key at or before the time is found, the fraction toward the next
 * key is worked out, and the blended value is written to the skeleton. Bones are written first,
 * then colours, then attachments, and a later timeline on the same property overwrites an earlier
 * one. Keys and events must be ordered by time, since the searches rely on it.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace Platform {

const std::string& Event::Name() const {
    static const std::string unnamed;
    return data ? data->name : unnamed;
}

void EventTimeline::Collect(float after, float upTo, bool includeAfter,
                            std::vector<const Event*>& out) const {
    for (const Event& e : events) {
        if (e.time > upTo) break;
        // The start is left out and the end taken in, so spans laid end to end report an event
        // once: with events at 1, 1.5 and 2, the span 1 to 2 gives 1.5 and 2. The pointers refer
        // into this timeline's own vector.
        if (e.time > after || (includeAfter && e.time == after)) out.push_back(&e);
    }
}

namespace {

// The index of the last key at or before time, or -1 when time is before the first key.
template <class Keys>
int KeyAt(const Keys& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const auto& k) { return t < k.time; });
    // The search stops at the first key later than time, so the one before it is wanted; among
    // keys with equal times the last wins.
    return static_cast<int>(it - keys.begin()) - 1;
}

// How far time lies from key i to key i + 1 (0 for a stepped key or past the last key).
template <class Keys>
float Between(const Keys& keys, int i, float time) {
    const size_t next = static_cast<size_t>(i) + 1;
    if (next >= keys.size() || keys[static_cast<size_t>(i)].curve == CurveType::Stepped) return 0;
    const float t0 = keys[static_cast<size_t>(i)].time, t1 = keys[next].time;
    // Keys at 1 and 3 with time 1.5 give 0.25.
    return t1 > t0 ? (time - t0) / (t1 - t0) : 0;
}

float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

void ApplyBone(const BoneTimeline& t, Skeleton& skeleton, float time) {
    const int i = KeyAt(t.keys, time);
    if (i < 0) return;  // before the first key: the setup pose stays
    const float f = Between(t.keys, i, time);
    const auto& k0 = t.keys[static_cast<size_t>(i)];
    // A fraction above 0 means that a next key exists, so the index stays in range.
    const auto& k1 = f > 0 ? t.keys[static_cast<size_t>(i) + 1] : k0;
    const float x = Lerp(k0.x, k1.x, f), y = Lerp(k0.y, k1.y, f);
    Bone& bone = skeleton.Bones()[static_cast<size_t>(t.bone)];
    const BoneData& setup = *bone.data;
    switch (t.property) {
        case BoneTimeline::Property::Rotate:
            // Built from the setup value, not the bone's current one, so applying again does not
            // add up.
            bone.rotation = setup.rotation + x;
            break;
        case BoneTimeline::Property::Translate:
            bone.x = setup.x + x;
            bone.y = setup.y + y;
            break;
        case BoneTimeline::Property::Scale:
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
            break;
    }
}

void ApplyColor(const ColorTimeline& t, Skeleton& skeleton, float time) {
    const int i = KeyAt(t.keys, time);
    if (i < 0) return;
    const float f = Between(t.keys, i, time);
    const Color c0 = t.keys[static_cast<size_t>(i)].color;
    const Color c1 = f > 0 ? t.keys[static_cast<size_t>(i) + 1].color : c0;
    skeleton.Slots()[static_cast<size_t>(t.slot)].color = {
        Lerp(c0.r, c1.r, f), Lerp(c0.g, c1.g, f), Lerp(c0.b, c1.b, f), Lerp(c0.a, c1.a, f)};
}

void ApplyAttachment(const AttachmentTimeline& t, Skeleton& skeleton, float time) {
    const int i = KeyAt(t.keys, time);
    if (i < 0) return;
    skeleton.SetSlotAttachment(t.slot, t.keys[static_cast<size_t>(i)].name);
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const auto& t : boneTimelines)
        ApplyBone(t, skeleton, time);
    for (const auto& t : colorTimelines)
        ApplyColor(t, skeleton, time);
    for (const auto& t : attachmentTimelines)
        ApplyAttachment(t, skeleton, time);
}

float Animation::AnimationTime(float trackTime, bool loop) const {
    if (duration <= 0) return 0;
    if (loop) {
        // The remainder keeps the sign of trackTime: with a duration of 2, -0.5 stays -0.5 and
        // becomes 1.5 below, while exactly 2 wraps to 0.
        const float t = std::fmod(trackTime, duration);
        return t < 0 ? t + duration : t;
    }
    return std::clamp(trackTime, 0.0f, duration);
}

float Animation::LastKeyTime() const {
    float last = 0;
    // With keys in order the last one is the latest; timelines without keys are skipped, and 0
    // remains if there are none.
    for (const auto& t : boneTimelines)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const auto& t : attachmentTimelines)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const auto& t : colorTimelines)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const auto& t : eventTimelines)
        if (!t.events.empty()) last = std::max(last, t.events.back().time);
    return last;
}

}  // namespace Platform
