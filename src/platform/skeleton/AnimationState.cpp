#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace Platform {

const std::string& TrackEntry::AnimationName() const {
    static const std::string none;
    return animation_ ? animation_->name : none;
}

float TrackEntry::AnimationTime() const {
    return animation_ ? animation_->AnimationTime(trackTime_, loop_) : 0;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("an animation state needs skeleton data");
    emptyAnimation_.name = "<empty>";
    ReserveRoom();
}

void AnimationState::ReserveRoom() {
    // A state is built when its object is, and most are built for pooled objects that then
    // play, replace, report and clear on a few tracks every life: the room for that is made
    // now, so that none of it is allocated in a later frame. The entries held in the state are
    // handed out from the first on.
    free_.reserve(kNear);
    for (size_t i = kNear; i > 0; --i)
        free_.push_back(HeldEntry(i - 1));
    moreNotes_.reserve(kReservedNotifications);
    scratch_.reserve(kReservedNotifications);
    slotsToReset_.reserve(std::max<size_t>(kReservedNotifications, 2 * data_->slots.size()));
}

// --- Tracks ---

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation)
        throw std::invalid_argument("skeleton \"" + data_->name + "\" has no animation \"" +
                                    std::string(animationName) + "\"");
    return StartEntry(track, *animation, loop, false);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    return StartEntry(track, animation, loop, false);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry* e = StartEntry(track, emptyAnimation_, false, true);
    e->trackEnd_ = mixDuration > 0 ? mixDuration : 0;
    return e;
}

TrackEntry* AnimationState::StartEntry(int track, const Animation& animation, bool loop,
                                       bool empty) {
    if (track < 0 || track >= kMaxTracks)
        throw std::out_of_range("animation track " + std::to_string(track) + " is outside 0 to " +
                                std::to_string(kMaxTracks - 1));
    const auto index = static_cast<size_t>(track);
    if (index >= trackCount_) {
        if (index >= kNear) far_.resize(index + 1 - kNear, nullptr);
        trackCount_ = static_cast<unsigned>(index + 1);
    }
    if (TrackEntry* current = TrackSlot(index)) Dispose(current);
    TrackEntry* e;
    if (free_.empty()) {
        entries_.push_back(std::make_unique<TrackEntry>());
        e = entries_.back().get();
        free_.reserve(kNear + entries_.size());  // every entry may come back to the free list
    } else {
        e = free_.back();
        free_.pop_back();
    }
    const unsigned serial = e->serial_;
    *e = TrackEntry{};
    e->serial_ = serial;
    e->animation_ = &animation;
    e->trackIndex_ = track;
    e->loop_ = loop;
    e->empty_ = empty;
    TrackSlot(index) = e;
    return e;
}

void AnimationState::Dispose(TrackEntry* entry) {
    onEnd_.Each([] { return true; }, [&](const EndListener& told) { told(*entry); });
    ++entry->serial_;  // drops its queued notifications
    // What it showed in its keyed slots goes back to the setup pose (a reused unit gets its
    // weapon back after its death animation).
    for (const AttachmentTimeline& t : entry->animation_->attachmentTimelines)
        slotsToReset_.push_back(t.slot);
    TrackSlot(static_cast<size_t>(entry->trackIndex_)) = nullptr;
    free_.push_back(entry);
}

void AnimationState::ClearTrack(int track) {
    if (TrackEntry* e = GetCurrent(track)) Dispose(e);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < trackCount_; ++i)
        if (TrackEntry* e = TrackSlot(i)) Dispose(e);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= trackCount_) return nullptr;
    const auto index = static_cast<size_t>(track);
    return index < kNear ? near_[index] : far_[index - kNear];
}

// --- Frames ---

void AnimationState::Update(float delta) {
    for (size_t i = 0; i < trackCount_; ++i) {
        TrackEntry* e = TrackSlot(i);
        if (!e) continue;
        const float from = e->lastTime_;
        const bool includeFrom = e->includeLast_;
        e->trackTime_ += delta;
        if (e->empty_) {
            if (e->trackTime_ >= e->trackEnd_) Dispose(e);
            continue;
        }
        const float to = e->trackTime_;
        if (to > from || (includeFrom && to == from)) {
            // A walk between two loop ends, an attack between its keyed events or a pose
            // held at its end has nothing to report: only its clock moves.
            if (StaysQuiet(*e, from, to))
                e->loopsAt_ = to;
            else
                QueueNotifications(*e, from, to, includeFrom);
            e->lastTime_ = to;
            e->includeLast_ = false;
        }
    }
}

void AnimationState::KeepLoopBounds(TrackEntry& e, float to) {
    // The update works out the loop number of `to` as floor(to / duration) in float. While `to`
    // is below the next loop's start by more than that division's rounding (half a float step,
    // 2^-24 of the value; the margin here is 2^-22), the number is the one the last update
    // kept, so there is no completion to queue. The loop's keyed events are collected from the
    // time within it the last update reached, worked out the same way here.
    const Animation& a = *e.animation_;
    e.quietBelow_ = -std::numeric_limits<double>::infinity();
    if (e.loopsDone_ < 0) return;
    const double nextLoop = (static_cast<double>(e.loopsDone_) + 1) * a.duration;
    e.quietBelow_ = nextLoop * (1 - 0x1p-22);
    e.loopBase_ = static_cast<float>(e.loopsDone_) * a.duration;
    e.nextEventAt_ = NextEventAfter(a, to - e.loopBase_);
}

void AnimationState::KeepOnceBounds(TrackEntry& e, float to) {
    // Past its end a one-shot entry has nothing more to report; before it, the completion
    // comes once the end is reached and the events as their times are passed.
    const float duration = e.animation_->duration;
    e.loopsAt_ = to;
    e.loopBase_ = 0;
    if (to >= duration) {
        e.quietBelow_ = std::numeric_limits<double>::infinity();
        e.nextEventAt_ = std::numeric_limits<float>::infinity();
        return;
    }
    e.quietBelow_ = duration;  // NaN: never quiet
    e.nextEventAt_ = NextEventAfter(*e.animation_, to);
}

float AnimationState::NextEventAfter(const Animation& a, float at) {
    float next = std::numeric_limits<float>::infinity();
    for (const EventTimeline& t : a.eventTimelines)
        for (const Event& ev : t.events)
            if (ev.time > at) {
                next = std::min(next, ev.time);
                break;
            }
    return next;
}

void AnimationState::QueueNotifications(TrackEntry& e, float from, float to, bool includeFrom) {
    const float duration = e.animation_->duration;
    auto complete = [&] { Queue(e, nullptr); };
    if (!e.loop_) {
        QueueEvents(e, from, std::min(to, duration), includeFrom);
        if ((from < duration || (includeFrom && from == duration)) && to >= duration) complete();
        KeepOnceBounds(e, to);
        return;
    }
    if (duration <= 0) {  // every update is a whole loop
        QueueEvents(e, 0, 0, true);
        complete();
        return;
    }
    // A looping entry: the part of each loop the step covers, with a completion at every end.
    // The step starts where the last one ended, whose loop number is known.
    const long first =
        from == e.loopsAt_ ? e.loopsDone_ : static_cast<long>(std::floor(from / duration));
    const long last = static_cast<long>(std::floor(to / duration));
    e.loopsAt_ = to;
    e.loopsDone_ = last;
    KeepLoopBounds(e, to);
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * duration;
        if (k > first) complete();
        const float a = k == first ? from - base : 0;
        const float b = k == last ? to - base : duration;
        QueueEvents(e, a, b, k == first ? includeFrom : true);
    }
}

void AnimationState::QueueEvents(TrackEntry& e, float from, float to, bool includeFrom) {
    if (e.animation_->eventTimelines.empty()) return;  // most animations key no events
    scratch_.clear();
    for (const EventTimeline& t : e.animation_->eventTimelines)
        t.Collect(from, to, includeFrom, scratch_);
    for (const Event* ev : scratch_)
        Queue(e, ev);
}

void AnimationState::Queue(TrackEntry& e, const Event* event) {
    const Notification n{&e, e.serial_, event};
    if (queued_ == 0)
        firstNote_ = n;
    else
        moreNotes_.push_back(n);
    ++queued_;
}

void AnimationState::ResetKeyedSlots(Skeleton& skeleton) {
    for (int slot : slotsToReset_)
        if (slot >= 0 && static_cast<size_t>(slot) < skeleton.Slots().size())
            skeleton.SetSlotAttachment(
                slot, skeleton.Slots()[static_cast<size_t>(slot)].data->attachmentName);
    slotsToReset_.clear();
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    for (Slot& s : skeleton.Slots())
        s.color = s.data->color;
    ResetSlots(skeleton);
    for (size_t i = 0; i < trackCount_; ++i) {
        const TrackEntry* e = TrackSlot(i);
        if (e && !e->empty_) e->animation_->Apply(skeleton, e->AnimationTime());
    }
}

// --- Notifications ---

template <class F, class Go, class Call>
void AnimationState::EachListener(const unsigned char& listening, unsigned char kind,
                                  const F& first, const std::uint32_t& firstSkipped,
                                  const std::vector<Later<F>>& later, std::uint32_t track, Go&& go,
                                  Call&& call) {
    if (!(listening & kind) || !go()) return;
    if (!(firstSkipped & track)) call(first);
    // The later ones lie apart from the state: read only when there are some.
    for (size_t i = 0; (listening & (kind << 1)) && i < later.size() && go(); ++i) {
        if (later[i].skipped & track) continue;
        const std::shared_ptr<F> keep = later[i].listener;
        call(*keep);
    }
}

void AnimationState::DeliverNotifications() {
    if (delivering_) return;  // asked again from a listener: the outer pass goes on
    delivering_ = true;
    // By index, reading the count afresh: listeners may add listeners or change tracks.
    for (size_t i = 0; i < queued_; ++i) {
        const Notification n = QueuedAt(i);
        // Until the entry is replaced or cleared meanwhile.
        const auto current = [&] { return n.entry->serial_ == n.serial; };
        if (n.event) {
            EachListener(listening_, kFirstEvent, firstEvent_, firstSkipped_, laterEvent_, 0,
                         current, [&](const EventListener& listener) {
                             Notify(n, [&] { listener(*n.entry, *n.event); });
                         });
        } else {
            const int t = n.entry->trackIndex_;
            const std::uint32_t track = t < kSkippableTracks ? std::uint32_t{1} << t : 0;
            EachListener(listening_, kFirstCompletion, firstComplete_, firstSkipped_,
                         laterComplete_, track, current, [&](const CompleteListener& listener) {
                             Notify(n, [&] { listener(*n.entry); });
                         });
        }
    }
    if (queued_ > 1) moreNotes_.clear();  // apart from the state: read only when used
    queued_ = 0;
    delivering_ = false;
}

template <class F>
void AnimationState::Notify(const Notification& n, F&& call) {
    // A failing receiver loses its own notification only; the others still arrive.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), NotificationContext(n));
    } catch (...) {
        Log::Exception("unknown failure", NotificationContext(n));
    }
}

std::string AnimationState::NotificationContext(const Notification& n) const {
    std::string what = n.event ? "the event \"" + n.event->Name() + "\"" : std::string("the end");
    return "in the notification of " + what + " of animation \"" + n.entry->AnimationName() +
           "\" on track " + std::to_string(n.entry->TrackIndex()) + " of skeleton \"" +
           data_->name + "\"";
}

int AnimationState::AddEventListener(EventListener listener) {
    const int id = nextListenerId_++;
    if (!(listening_ & kFirstEvent)) {
        firstEvent_ = std::move(listener);
        listening_ |= kFirstEvent;
    } else {
        laterEvent_.push_back({std::make_shared<EventListener>(std::move(listener)), id, 0});
        listening_ |= kLaterEvents;
    }
    return id;
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
    const int id = nextListenerId_++;
    if (!(listening_ & kFirstCompletion)) {
        firstComplete_ = std::move(listener);
        firstCompleteId_ = id;
        listening_ |= kFirstCompletion;
    } else {
        laterComplete_.push_back({std::make_shared<CompleteListener>(std::move(listener)), id, 0});
        listening_ |= kLaterCompletions;
    }
    return id;
}

void AnimationState::SkipCompletions(int listenerId, int track, bool skip) {
    if (track < 0 || track >= kSkippableTracks)
        throw std::out_of_range("the completions of animation track " + std::to_string(track) +
                                " cannot be skipped (only those of tracks 0 to " +
                                std::to_string(kSkippableTracks - 1) + ")");
    std::uint32_t* skipped = nullptr;
    if ((listening_ & kFirstCompletion) && listenerId == firstCompleteId_) skipped = &firstSkipped_;
    for (Later<CompleteListener>& l : laterComplete_)
        if (l.id == listenerId) skipped = &l.skipped;
    if (!skipped)
        throw std::invalid_argument("skeleton \"" + data_->name + "\" has no completion listener " +
                                    std::to_string(listenerId));
    const std::uint32_t bit = std::uint32_t{1} << track;
    *skipped = skip ? *skipped | bit : *skipped & ~bit;
}

void AnimationState::AddEndListener(EndListener listener) {
    onEnd_.Add(std::move(listener));
}

}  // namespace Platform
