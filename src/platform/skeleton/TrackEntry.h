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
        quietBelow_ = -std::numeric_limits<double>::infinity();  // the next update looks
    }
    // The time within the animation: wrapped for a looping entry, held at the end otherwise.
    float AnimationTime() const;

  private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    bool loop_ = false;
    bool empty_ = false;
    bool includeLast_ = true;  // events exactly at lastTime_ are still due
    float trackTime_ = 0;
    float lastTime_ = 0;  // time up to which notifications were worked out
    float trackEnd_ = std::numeric_limits<float>::infinity();
    unsigned serial_ = 0;  // changes whenever the entry is replaced, cleared or reused
    // The time the last update ended at, and what that update worked out for the next one,
    // which starts there: a looping entry's loop number then (the time over the animation's
    // length, cut down), and the bounds of a quiet update, one with nothing to report. An
    // update from loopsAt_ is quiet while its end stays below quietBelow_ (the next loop end
    // or a one-shot entry's end; -infinity: always look) and its time within the loop,
    // end - loopBase_, stays below nextEventAt_ (the first keyed event still ahead in it).
    float loopsAt_ = std::numeric_limits<float>::quiet_NaN();
    float loopBase_ = 0;
    float nextEventAt_ = std::numeric_limits<float>::infinity();
    long loopsDone_ = 0;
    double quietBelow_ = -std::numeric_limits<double>::infinity();
};

}  // namespace Platform
