#pragma once
// Animation: named timelines over a skeleton. Bone timelines key rotation (degrees added to the
// setup rotation), translation (added to the setup position) and scale (multiplying the setup
// scale); slot timelines key the shown attachment and the colour; an event timeline keys named
// events. Between keys values move linearly, or hold with a stepped key. Before a timeline's
// first key its property keeps the setup pose (bones, colours) or is left alone (attachments);
// after its last key the last value holds.
//
// Sections: keyed events, timelines, the animation.

#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace Platform {

class Skeleton;
struct EventData;

enum class CurveType { Linear, Stepped };

// --- Keyed events ---

// One keyed event: its kind, its time in seconds from the animation's start, its values.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    // The event's name (its kind's name).
    const std::string& Name() const;
};

struct EventTimeline {
    std::vector<Event> events;  // ordered by time

    // Appends the events with after < time <= upTo (also time == after when includeAfter).
    void Collect(float after, float upTo, bool includeAfter, std::vector<const Event*>& out) const;
};

// --- Timelines ---

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    struct Key {
        float time = 0;
        float x = 0, y = 0;  // rotate: the angle in x
        CurveType curve = CurveType::Linear;
    };
    Property property = Property::Rotate;
    int bone = 0;
    std::vector<Key> keys;  // ordered by time
};

struct AttachmentTimeline {
    struct Key {
        float time = 0;
        std::string name;  // empty: the slot shows nothing
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct ColorTimeline {
    struct Key {
        float time = 0;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    int slot = 0;
    std::vector<Key> keys;
};

// --- The animation ---

class Animation {
  public:
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<EventTimeline> eventTimelines;

    // Poses the skeleton's bones and slots at a time (seconds from the start).
    void Apply(Skeleton& skeleton, float time) const;
    // The time within the animation for a track time: wrapped when looping, else held at the
    // end.
    float AnimationTime(float trackTime, bool loop) const;
    // The longest key time of all timelines (what the duration is at least).
    float LastKeyTime() const;
};

}  // namespace Platform
