#pragma once
// AnimationState: plays animations on numbered tracks over a skeleton. Starting an animation on a
// track replaces the track's entry at once (there is no crossfade). Each frame Update advances
// every track and works out the notifications due: each keyed event as its time is passed, and a
// completion each time an entry reaches its end (every loop for a looping entry). Apply poses a
// skeleton (setup pose, then tracks in order, a higher track over a lower one);
// DeliverNotifications then hands the notifications to the listeners, in the order they fell
// due. Notifications of an entry that has been replaced or cleared in the meantime are dropped. A
// listener that throws is logged as an exception with the notification it failed on; the other
// notifications still arrive.
//
// Sections: tracks, frames, notifications.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace Platform {

class Skeleton;

// Aligned to a cache line, so that the lines a frame asks for ahead of the step are the
// state's first ones.
class alignas(64) AnimationState {
  public:
    using EventListener = std::function<void(TrackEntry&, const Event&)>;
    using CompleteListener = std::function<void(TrackEntry&)>;
    using EndListener = std::function<void(const TrackEntry&)>;
    // Tracks 0 to kMaxTracks - 1 exist.
    static constexpr int kMaxTracks = 256;
    // Tracks, entries and notifications a new state has room for without allocating. The
    // entries and track slots of the first kReservedTracks tracks are held in the state itself,
    // so that a frame's update reads one object instead of three.
    static constexpr int kReservedTracks = 8;
    static constexpr size_t kReservedNotifications = 16;
    // Tracks 0 to kSkippableTracks - 1 may have their completions left out (SkipCompletions).
    static constexpr int kSkippableTracks = 32;

    // A state without entries for skeletons of this data (must not be null).
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *data_; }

    // --- Tracks ---
    // Starts the named animation on a track, replacing its entry. Throws std::invalid_argument
    // for a name the data lacks and std::out_of_range for a track outside 0 to kMaxTracks - 1.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Starts an animation of this state's data on a track, replacing its entry.
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Puts the empty animation on a track: the track stops posing at once and is emptied when
    // mixDuration seconds have passed (at the next update for 0). It sends no notifications.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    // Empties one track at once.
    void ClearTrack(int track);
    // Empties every track.
    void ClearTracks();
    // The entry current on a track, or nullptr.
    TrackEntry* GetCurrent(int track) const;
    // The highest track used + 1 (GetCurrent of a track below it may still be nullptr).
    int TrackCount() const { return static_cast<int>(trackCount_); }
    // The animation an emptied track holds ("<empty>", no timelines, no length).

    // --- Frames ---
    // Advances every track by delta seconds and works out the notifications due.
    void Update(float delta);
    // Poses the skeleton's bones and slot colours from the setup pose and the tracks. Slot
    // attachments change only where an animation keys them; the slots an animation keyed go
    // back to their setup attachment once it is replaced or cleared. Call
    // UpdateWorldTransform after.
    void Apply(Skeleton& skeleton);
    // Only the last part of Apply: the slots of replaced or cleared animations go back to their
    // setup attachment. For a step that leaves the pose for later.
    void ResetSlots(Skeleton& skeleton) {
        if (HasSlotsToReset()) ResetKeyedSlots(skeleton);
    }
    // True when an animation that keyed slots stopped since the last reset (most steps stop
    // nothing): a step may then leave the skeleton unread.
    bool HasSlotsToReset() const { return !slotsToReset_.empty(); }
    // Hands the notifications worked out by Update to the listeners and forgets them.
    void DeliverNotifications();
    // True when Update worked out notifications not yet delivered.
    bool HasNotifications() const { return queued_ != 0; }

    // --- Notifications ---
    // Adds a receiver of keyed events; returns its id.
    int AddEventListener(EventListener listener);
    // Adds a receiver of completions; returns its id.
    int AddCompleteListener(CompleteListener listener);
    // Tells whether the completion listener of this id does without the completions of a track
    // (0 to kSkippableTracks - 1; a new listener takes every completion). While it does, they
    // are not handed to it; the other listeners still get them. It may change at any time, also
    // from a listener: a completion is left out when the listener's turn comes. For a listener
    // that ignores a track's completions (a loop nobody waits for), so that its call is saved.
    // Throws std::out_of_range for another track and std::invalid_argument for an id that is
    // not a completion listener's.
    void SkipCompletions(int listenerId, int track, bool skip);
    // Adds a receiver told at once, while it is still the track's, of every entry that stops
    // being current (replaced, cleared or emptied), so that a keeper of an entry need not read
    // its serial to know it is still current. It must not change the tracks nor throw.
    void AddEndListener(EndListener listener);

  private:
    // End listeners in the order added: the first held in the state, the others on the heap,
    // where they stay put while the list grows. Listeners are never removed; the event and
    // completion listeners are held the same way, their first ones with what a delivery reads.
    template <class F>
    class Listeners {
      public:
        void Add(F f) {
            if (!hasFirst_) {
                first_ = std::move(f);
                hasFirst_ = true;
            } else {
                others_.push_back(std::make_shared<F>(std::move(f)));
            }
        }
        // Calls call(listener) for each while go() holds; by index, so that those added
        // meanwhile are called too, each kept alive while it runs.
        template <class Go, class Call>
        void Each(Go&& go, Call&& call) const {
            if (!hasFirst_ || !go()) return;
            call(first_);
            for (size_t i = 0; i < others_.size() && go(); ++i) {
                const std::shared_ptr<F> keep = others_[i];
                call(*keep);
            }
        }

      private:
        F first_;
        bool hasFirst_ = false;
        std::vector<std::shared_ptr<F>> others_;
    };
    struct Notification {
        TrackEntry* entry;
        unsigned serial;
        const Event* event;  // nullptr: a completion
    };
    // An event or completion listener after the first of its kind, on the heap, where it stays
    // put while the list grows.
    template <class F>
    struct Later {
        std::shared_ptr<F> listener;
        int id = 0;
        std::uint32_t skipped = 0;  // the tracks whose completions it does without
    };
    // Which event and completion listeners there are (bits of listening_).
    enum Listening : unsigned char {
        kFirstEvent = 1,
        kLaterEvents = 2,
        kFirstCompletion = 4,
        kLaterCompletions = 8
    };
    // Calls call(listener) for the first and each later listener of a kind in the order added
    // while go() holds, leaving out those whose skipped tracks hold `track` (a bit; 0 for
    // none); `listening` holds kind (the first's bit) and kind << 1 when there are later ones.
    // By index, reading each one's skipped tracks when its turn comes, so that those added or
    // changed meanwhile count; each is kept alive while it runs.
    template <class F, class Go, class Call>
    static void EachListener(const unsigned char& listening, unsigned char kind, const F& first,
                             const std::uint32_t& firstSkipped, const std::vector<Later<F>>& later,
                             std::uint32_t track, Go&& go, Call&& call);

    void ReserveRoom();
    void ResetKeyedSlots(Skeleton& skeleton);
    TrackEntry* StartEntry(int track, const Animation& animation, bool loop, bool empty);
    void Dispose(TrackEntry* entry);
    void Queue(TrackEntry& entry, const Event* event);
    const Notification& QueuedAt(size_t i) const { return i == 0 ? firstNote_ : moreNotes_[i - 1]; }
    void QueueNotifications(TrackEntry& entry, float from, float to, bool includeFrom);
    void QueueEvents(TrackEntry& entry, float from, float to, bool includeFrom);
    template <class F>
    void Notify(const Notification& n, F&& call);
    std::string NotificationContext(const Notification& n) const;

    // The slot of a track below trackCount_.
    TrackEntry*& TrackSlot(size_t track) {
        return track < kNear ? near_[track] : far_[track - kNear];
    }
    TrackEntry* HeldEntry(size_t i) { return i == 0 ? &held0_ : &heldMore_[i - 1]; }
    // An update with nothing to report: it stays within the loop (or before the end) and
    // short of the next keyed event, as the last update worked out.
    static bool StaysQuiet(const TrackEntry& e, float from, float to) {
        return from == e.loopsAt_ && static_cast<double>(to) < e.quietBelow_ &&
               to - e.loopBase_ < e.nextEventAt_;
    }
    // Work out the bounds of a quiet next update once an update ended at `to`.
    static void KeepLoopBounds(TrackEntry& e, float to);
    static void KeepOnceBounds(TrackEntry& e, float to);
    // The time of the first keyed event after `at` (per timeline in its order, as they are
    // collected), or infinity.
    static float NextEventAfter(const Animation& a, float at);

    static constexpr size_t kNear = kReservedTracks;
    // What every frame's step reads comes first, within the four lines asked for ahead of it:
    // the track count, the first held entry (track 0's, as a rule), the track slots, the slots
    // to reset; and what a delivery reads: the first notification (a frame has one at most, as
    // a rule), the flags, the first listener of each kind (the controller's).
    unsigned trackCount_ = 0;
    unsigned queued_ = 0;                    // notifications queued: firstNote_, then moreNotes_
    TrackEntry held0_;                       // the first of the entries made with the state
    std::array<TrackEntry*, kNear> near_{};  // tracks 0 to kNear - 1 (nullptr: empty)
    std::vector<int> slotsToReset_;          // keyed by an animation that stopped; reset at Apply
    Notification firstNote_{};
    bool delivering_ = false;
    unsigned char listening_ = 0;     // Listening bits
    std::uint32_t firstSkipped_ = 0;  // the first completion listener's skipped tracks
    CompleteListener firstComplete_;
    EventListener firstEvent_;
    // The rest.
    std::vector<Notification> moreNotes_;
    std::array<TrackEntry, kNear - 1> heldMore_;  // the other entries made with the state
    int firstCompleteId_ = 0;
    std::vector<Later<EventListener>> laterEvent_;
    std::vector<Later<CompleteListener>> laterComplete_;
    Listeners<EndListener> onEnd_;
    std::vector<const Event*> scratch_;
    std::shared_ptr<const SkeletonData> data_;
    Animation emptyAnimation_;
    std::vector<TrackEntry*> far_;                      // tracks from kNear on
    std::vector<std::unique_ptr<TrackEntry>> entries_;  // the entries made later
    std::vector<TrackEntry*> free_;                     // made and not in use
    int nextListenerId_ = 1;
};

}  // namespace Platform
