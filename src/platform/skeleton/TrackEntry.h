#pragma once
// TrackEntry: one animation playing on one track of an AnimationState: which animation, on which
// track, looping or not, and how far it has played. Entries belong to their state and are reused
// once replaced or cleared; keep a pointer only while the entry is current on its track.

#include <limits>
#include <string>

namespace Platform {

class Animation;

class TrackEntry {
  public:
    // The animation played (the state's empty animation for an emptied track).
    const Animation* animation() const { return animation_; }
    // The animation's name ("" when there is none).
    const std::string& AnimationName() const;
    int TrackIndex() const { return trackIndex_; }
    // Changes whenever the entry is replaced or cleared: an entry whose serial is the one it had
    // when it started is still current on its track.
    unsigned Serial() const { return serial_; }
    bool Loop() const { return loop_; }
    // True when this entry holds the empty animation.
    // Seconds played since the entry started (not wrapped by loops).
    float TrackTime() const { return trackTime_; }
    // Moves the entry to a time; keyed events before it are skipped, those at it and later come
    // as the time passes them.
    void SetTrackTime(float time) {
        trackTime_ = time;
        lastTime_ = time;
        includeLast_ = true;
    }
    // The time within the animation: wrapped for a looping entry, held at the end otherwise.
    float AnimationTime() const;

  private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    bool loop_ = false;
    bool empty_ = false;
    float trackTime_ = 0;
    float lastTime_ = 0;       // time up to which notifications were worked out
    bool includeLast_ = true;  // events exactly at lastTime_ are still due
    float trackEnd_ = std::numeric_limits<float>::infinity();
    unsigned serial_ = 0;  // changes whenever the entry is replaced, cleared or reused
    // A looping entry's loop number at loopsAt_ (the time over the animation's length, cut
    // down), worked out by an update for the next one, which starts at that time.
    float loopsAt_ = std::numeric_limits<float>::quiet_NaN();
    long loopsDone_ = 0;
    // While an update starts at loopsAt_ and ends below this time, a looping entry without
    // keyed events stays within loop loopsDone_: nothing to report (-infinity: always look).
    double quietBelow_ = -std::numeric_limits<double>::infinity();
};

}  // namespace Platform
