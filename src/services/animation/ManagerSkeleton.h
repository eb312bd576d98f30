#pragma once
// ManagerSkeleton: the game's animation controller. It sits on the same object as a skeleton
// component (a WorldSkeleton or an InterfaceSkeleton) and gives one interface for both: it finds
// the component lazily, keeps a play request made before the skeleton is ready and retries it
// at the start of every animation step of its skeleton component (so the controller itself
// has no frame hook), holds one completion and one event callback per track 0 to 4, and offers
// skin, attachment, timing and time-scale operations.
//
// PlayAnim clears its track's two callbacks, so set SetAnimEvent and SetDoneEvent after it. A
// skeleton component that has not had its first frame builds its state at the first PlayAnim;
// a request that still has to wait (no skeleton data yet) clears the callbacks when it is made,
// so the callbacks set after it are kept when it plays.
//
// Sections: fields, detection, playing, callbacks and notifications, skins and attachments,
// queries and time.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Sprite.h"
#include "services/animation/PlayAnimInfo.h"

namespace Kolvar {

class ManagerSkeleton : public Platform::ComponentBase<ManagerSkeleton> {
  public:
    // Tracks 0 to kCallbackTracks - 1 carry callbacks.
    static constexpr int kCallbackTracks = 5;
    // Detection states of `status`.
    static constexpr int kNotDetected = 0, kWorld = 1, kInterface = 2, kNone = -1;

    // --- Fields ---
    // A copy finds its own skeleton: detection state, callbacks and a pending request stay with
    // the original (Transient); the speed factor is a setting. What a play of the animation
    // already running reads comes first, right after the engine's own fields: the record of
    // the entries started (the main track's first), so that it lies in the controller's first
    // cache lines.
    template <class T>
    using Transient = Platform::Transient<T>;

  private:
    // The entry this controller last started on a callback track. The state tells the
    // controller of every entry that stops being current (OnEntryEnds), so while `current`
    // holds, the track's animation is known without asking the state or reading the entry;
    // it holds only for the state found (a new one clears every record). The animation's name
    // is kept here too (when short, as they are), so that a unit asking every frame for what
    // it already plays reads the first bytes of this record and nothing else.
    struct Started {
        static constexpr size_t kNameRoom = 22;
        bool current = false;        // entry is still current on its track of state
        unsigned char nameSize = 0;  // kNameRoom + 1: too long to keep, read the animation's
        char name[kNameRoom] = {};
        const Platform::AnimationState* state = nullptr;
        const Platform::TrackEntry* entry = nullptr;
        const Platform::Animation* animation = nullptr;
        // True when the kept name is known and is name.
        bool Named(std::string_view name) const;
    };
    Transient<std::array<Started, kCallbackTracks>> started_;

  public:
    Transient<Platform::AnimationState*> anim = nullptr;  // the found component's animation state
    Transient<int> status = kNotDetected;  // 0 not detected yet, 1 world, 2 interface, -1 none
  public:
    Transient<Platform::WorldSkeleton*> skeAnim = nullptr;  // the component when it is a world one
    Transient<Platform::InterfaceSkeleton*> skeGraph = nullptr;  // ... when it is an interface one
    Transient<Platform::Skeleton*> ske = nullptr;                // the found component's skeleton
    float currentTimeScale = 1;  // the playback speed factor last asked for
    Transient<std::array<std::function<void(const std::string&)>, kCallbackTracks>> eventCallback;
    Transient<std::array<std::function<void()>, kCallbackTracks>> doneCallback;
    Transient<std::optional<PlayAnimInfo>> waitData;  // the pending play request
  private:
    // The id of the completion listener on the detected state, or -1. The state leaves out the
    // completions of the tracks without a done callback, which the controller would ignore.
    Transient<int> completeId_ = -1;

  public:
    // --- Detection ---
    // The detection state, detecting first while it is 0; ready means greater than 0.
    int Status();
    // Subscribes to the animation state's event and completion notifications; without a state
    // yet, sets status back to 0 so that the next read detects again.
    void InitEvent();
    // The component's playback speed factor; 1 when not ready.
    float TimeScale();
    // Stores the speed factor and, when ready, sets it on the component.
    void SetTimeScale(float value);

    // --- Playing ---
    // Plays an animation on a track, or keeps the request until the skeleton is ready. With
    // playAgain false an animation already current on the track runs on undisturbed. An
    // animation the skeleton lacks plays nothing.
    void PlayAnim(const std::string& animName, bool loop = true, bool playAgain = true,
                  int track = 0);
    // The name of the animation current on a track, or "".
    std::string AnimName(int track);
    // Empties track t (t >= 0) or tracks 0 to 4 (t < 0) and drops their callbacks.
    void Clear(int t);
    // True when the skeleton data holds an animation of this name (use when ready).
    bool CheckAnim(const std::string& animName);

    // --- Callbacks and notifications ---
    // Sets the completion callback of a track (tracks 0 to 4; others store nothing).
    void SetDoneEvent(std::function<void()> act, int track = 0);
    // Sets the event callback of a track; act receives the event's name.
    void SetAnimEvent(std::function<void(const std::string&)> act, int track = 0);
    // Receives a completion: runs the track's callback unless the entry's animation is no
    // longer the track's current one.
    void RaiseDoneEvent(Platform::TrackEntry& trackE);
    // Receives a keyed event: runs the track's event callback with the event's name.
    void RaiseAnimEvent(Platform::TrackEntry& trackE, const Platform::Event& e);

    // --- Skins and attachments ---
    // Uses the skeleton data's skin of this name (nothing when there is none: the default skin).
    void SetSkin(const std::string& name);
    // Uses a skin, resets the slots to the setup pose and poses the skeleton at once.
    void SetSkin(std::shared_ptr<const Platform::Skin> skin);
    // Shows a named attachment in a named slot.
    void SetAttachment(const std::string& slot, const std::string& name);
    // Shows the picture spr in place of attachment name of slot slot, repacking the skin.
    void ChangeAssets(const std::string& slot, const std::string& name, Platform::SpriteRef spr);
    // Gives the component other skeleton data and rebuilds it; the next use detects again.
    void ChangeSkeletonData(Platform::SkeletonDataAssetRef asset);

    // --- Queries and time ---
    // How many keyed events of this name the track's current animation has; -1 when not ready.
    int GetNumOfEvent(const std::string& name, int track = 0);
    // Seconds from the start to the first keyed event of this name; -1 when not ready or none.
    float GetTimeOfEvent(const std::string& name, int track = 0);
    // Moves the track's current entry to a time in seconds.
    void SetTime(int track, float time);

    // Asks the memory for the record of what this controller started on its main track, which
    // a play of what it already plays reads first: for a caller that plays on many controllers.
    void PrefetchStarted() const {
        const char* record = reinterpret_cast<const char*>(&started_.value()[0]);
        __builtin_prefetch(record);
        __builtin_prefetch(record + sizeof(Started) - 1);
    }

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(skeAnim.value());
        visit(skeGraph.value());
    }

  private:
    // The found component (either kind), or nullptr when not ready.
    Platform::SkeletonComponent* Found();
    // AnimName without a copy: the name held by the track's entry, or an empty view.
    std::string_view CurrentName(int track);
    // The entry this controller started on the track when it is still current there, else
    // nullptr (ask the state).
    const Platform::TrackEntry* StillStarted(int track) const;
    // Told by `state` that entry stops being current: the record of its track forgets it.
    void OnEntryEnds(const Platform::AnimationState* state, const Platform::TrackEntry& entry);
    // The skeleton data's animation of this name, or nullptr: one of those started on the
    // tracks when it is, else looked up.
    const Platform::Animation* FindAnim(const std::string& animName) const;
    // Keeps the request retried at every step of the skeleton component, when there is one.
    void Wait(PlayAnimInfo info);
    // Plays the waiting request once ready and live; true when no request waits any longer.
    bool RetryWaiting();
    // Plays when ready; clearCallbacks false keeps the track's callbacks (a waiting request's).
    void Play(const std::string& animName, bool loop, bool playAgain, int track,
              bool clearCallbacks);
    // Tells the detected state whether the track's completions may be left out: they may while
    // the track has no done callback.
    void SkipIgnoredCompletions(int track);
    // Drops the completion and event callbacks of a track (nothing above track 4).
    void ClearCallbacks(int track);
    // Lets the object's skeleton component build its skeleton and state before its first frame.
    void BuildState();
    // The current animation of a track in the skeleton data, or nullptr.
    const Platform::Animation* CurrentAnimation(int track);
};

}  // namespace Kolvar
