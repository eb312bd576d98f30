#include "services/animation/ManagerSkeleton.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkinRepacker.h"

namespace Kolvar {

namespace {

// Animation names are a few letters: compared in place, without a library call per frame.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

using Platform::AnimationState;
using Platform::TrackEntry;

// --- Detection ---

int ManagerSkeleton::Status() {
    if (status != kNotDetected) return status;
    skeAnim = GetComponent<Platform::WorldSkeleton>();
    if (skeAnim) {
        anim = skeAnim->state();
        ske = skeAnim->skeleton();
        status = kWorld;
    } else {
        skeGraph = GetComponent<Platform::InterfaceSkeleton>();
        if (!skeGraph) {
            status = kNone;
            return status;
        }
        anim = skeGraph->state();
        ske = skeGraph->skeleton();
        status = kInterface;
    }
    InitEvent();
    return status;
}

void ManagerSkeleton::InitEvent() {
    if (!anim) {
        // The component builds its animation state on its first frame: not ready yet.
        status = kNotDetected;
        return;
    }
    anim->AddEventListener(
        [this](TrackEntry& entry, const Platform::Event& e) { RaiseAnimEvent(entry, e); });
    completeId_ = anim->AddCompleteListener([this](TrackEntry& entry) { RaiseDoneEvent(entry); });
    anim->AddEndListener(
        [this, state = anim.value()](const TrackEntry& entry) { OnEntryEnds(state, entry); });
    for (int t = 0; t < kCallbackTracks; ++t)
        SkipIgnoredCompletions(t);
}

void ManagerSkeleton::SkipIgnoredCompletions(int track) {
    // Only a detected state may leave completions out: before detection, a completion without a
    // callback still detects (RaiseDoneEvent).
    if (completeId_ < 0 || status == kNotDetected || !anim) return;
    anim->SkipCompletions(completeId_, track, !doneCallback[static_cast<size_t>(track)]);
}

Platform::SkeletonComponent* ManagerSkeleton::Found() {
    switch (Status()) {
        case kWorld:
            return skeAnim;
        case kInterface:
            return skeGraph;
        default:
            return nullptr;
    }
}

float ManagerSkeleton::TimeScale() {
    const Platform::SkeletonComponent* c = Found();
    return c ? c->timeScale : 1.0f;
}

void ManagerSkeleton::SetTimeScale(float value) {
    currentTimeScale = value;
    if (Platform::SkeletonComponent* c = Found()) c->timeScale = value;
}

// --- Playing ---

bool ManagerSkeleton::Started::Named(std::string_view asked) const {
    return nameSize <= kNameRoom && SameName(std::string_view(name, nameSize), asked);
}

void ManagerSkeleton::PlayAnim(const std::string& animName, bool loop, bool playAgain, int track) {
    // A walking unit asks every frame for what it already plays: answered from the record of
    // what this controller started, without the detection, the state or the skeleton data.
    // A current record implies a detected state, the one it was started on: detection changes
    // the state only after ChangeSkeletonData, which clears the records. (No request waits
    // then: one that waited was dropped by the play that started the entry.)
    if (!playAgain && track >= 0 && track < kCallbackTracks) {
        const Started& s = started_[static_cast<size_t>(track)];
        if (s.current && s.Named(animName)) return;  // runs on undisturbed
    }
    // A component that has not had its first frame yet builds its state now, so that the
    // request plays at once and the callbacks set after it belong to it.
    if (Status() == kNotDetected) BuildState();
    if (Status() > 0 && anim) {
        Play(animName, loop, playAgain, track, true);
        return;
    }
    // The play clears the callbacks now: those set until it plays belong to it.
    ClearCallbacks(track);
    Wait(PlayAnimInfo{animName, loop, playAgain, track});  // only the latest request waits
}

void ManagerSkeleton::Wait(PlayAnimInfo info) {
    waitData = std::move(info);
    // The detection found the component (or none) even though it has no state yet.
    Platform::SkeletonComponent* component = skeAnim.value();
    if (!component) component = skeGraph.value();
    if (component) component->RunBeforeEachStep([this] { return RetryWaiting(); });
}

void ManagerSkeleton::Play(const std::string& animName, bool loop, bool playAgain, int track,
                           bool clearCallbacks) {
    waitData.reset();
    if (!playAgain) {
        // A walking unit asks every frame: the entry it started answers without the state.
        const Platform::TrackEntry* mine = StillStarted(track);
        if (SameName(mine ? std::string_view(mine->AnimationName()) : CurrentName(track), animName))
            return;  // runs on undisturbed
    }
    const Platform::Animation* animation = FindAnim(animName);
    if (!animation) return;
    if (clearCallbacks) ClearCallbacks(track);
    gameObject()->SetActive(true);
    const TrackEntry* entry = anim->SetAnimation(track, *animation, loop);
    if (track >= 0 && track < kCallbackTracks) {
        Started& s = started_[static_cast<size_t>(track)];
        s.state = anim;
        s.entry = entry;
        s.animation = animation;
        s.current = true;
        const std::string& name = animation->name;
        s.nameSize = static_cast<unsigned char>(std::min(name.size(), Started::kNameRoom + 1));
        if (name.size() <= Started::kNameRoom) name.copy(s.name, name.size());
    }
    // A speed asked for before the skeleton was ready takes effect at the first play.
    if (TimeScale() != currentTimeScale) SetTimeScale(currentTimeScale);
}

void ManagerSkeleton::ClearCallbacks(int track) {
    // Tracks above 4 have no callbacks to clear.
    if (track < 0 || track >= kCallbackTracks) return;
    doneCallback[static_cast<size_t>(track)] = nullptr;
    eventCallback[static_cast<size_t>(track)] = nullptr;
    SkipIgnoredCompletions(track);
}

void ManagerSkeleton::BuildState() {
    Platform::SkeletonComponent* component = GetComponent<Platform::WorldSkeleton>();
    if (!component) component = GetComponent<Platform::InterfaceSkeleton>();
    if (component && !component->state()) component->Initialize(false);
}

bool ManagerSkeleton::RetryWaiting() {
    if (!waitData) return true;
    // Still not ready, or the controller is switched off: the request waits.
    if (!IsActiveAndEnabled() || Status() <= 0 || !anim) return false;
    const PlayAnimInfo info = *waitData;
    // The callbacks were cleared when the request was made; those set since are its own.
    Play(info.animName, info.loop, info.playAgain, info.track, false);
    return true;
}

std::string ManagerSkeleton::AnimName(int track) {
    return std::string(CurrentName(track));
}

std::string_view ManagerSkeleton::CurrentName(int track) {
    if (Status() <= 0 || !anim) return {};
    if (track < 0) {
        Platform::Log::Info("animation track " + std::to_string(track) + " is not a track index");
        return {};
    }
    const TrackEntry* entry = anim->GetCurrent(track);
    if (!entry || !entry->animation()) return {};
    return entry->AnimationName();
}

const TrackEntry* ManagerSkeleton::StillStarted(int track) const {
    if (track < 0 || track >= kCallbackTracks) return nullptr;
    const Started& s = started_[static_cast<size_t>(track)];
    // The state is the one found (not one rebuilt since) and the entry was not replaced.
    if (!s.current || s.state != anim) return nullptr;
    return s.entry;
}

void ManagerSkeleton::OnEntryEnds(const AnimationState* state, const TrackEntry& entry) {
    const int track = entry.TrackIndex();
    if (track < 0 || track >= kCallbackTracks) return;
    Started& s = started_[static_cast<size_t>(track)];
    if (s.entry == &entry && s.state == state) s.current = false;
}

void ManagerSkeleton::Clear(int t) {
    if (Status() <= 0 || !anim) return;
    if (t >= 0) {
        ClearCallbacks(t);
        anim->SetEmptyAnimation(t, 0);
        return;
    }
    for (int i = 0; i < kCallbackTracks; ++i) {
        ClearCallbacks(i);
        anim->SetEmptyAnimation(i, 0);
    }
}

const Platform::Animation* ManagerSkeleton::FindAnim(const std::string& animName) const {
    if (!ske) return nullptr;
    // An animation started before on a track of the same state is of the same skeleton data.
    for (const Started& s : started_.value())
        if (s.animation && s.state == anim && s.Named(animName)) return s.animation;
    return ske->Data().FindAnimation(animName);
}

bool ManagerSkeleton::CheckAnim(const std::string& animName) {
    return ske && ske->Data().FindAnimation(animName) != nullptr;
}

// --- Callbacks and notifications ---

void ManagerSkeleton::SetDoneEvent(std::function<void()> act, int track) {
    if (track < 0 || track >= kCallbackTracks) return;
    doneCallback[static_cast<size_t>(track)] = std::move(act);
    SkipIgnoredCompletions(track);
}

void ManagerSkeleton::SetAnimEvent(std::function<void(const std::string&)> act, int track) {
    if (track < 0 || track >= kCallbackTracks) return;
    eventCallback[static_cast<size_t>(track)] = std::move(act);
}

void ManagerSkeleton::RaiseDoneEvent(TrackEntry& trackE) {
    const int t = trackE.TrackIndex();
    const bool callback = t >= 0 && t < kCallbackTracks && doneCallback[static_cast<size_t>(t)];
    // Without a callback there is nothing to do (a walk's loop ends), unless the look at the
    // track below would detect the skeleton first.
    if (!callback && status != kNotDetected) return;
    // The completion of an animation that has been replaced on its track is not news.
    if (!SameName(trackE.AnimationName(), CurrentName(t))) return;
    if (!callback) return;
    // Run a copy: the callback may play again or clear, which replaces the stored one.
    const auto act = doneCallback[static_cast<size_t>(t)];
    act();
}

void ManagerSkeleton::RaiseAnimEvent(TrackEntry& trackE, const Platform::Event& e) {
    const int t = trackE.TrackIndex();
    if (t < 0 || t >= kCallbackTracks || !eventCallback[static_cast<size_t>(t)]) return;
    const auto act = eventCallback[static_cast<size_t>(t)];
    act(e.Name());
}

// --- Skins and attachments ---

void ManagerSkeleton::SetSkin(const std::string& name) {
    if (Status() <= 0 || !ske) return;
    SetSkin(ske->Data().FindSkin(name));
}

void ManagerSkeleton::SetSkin(std::shared_ptr<const Platform::Skin> skin) {
    if (Status() <= 0 || !ske || !anim) return;
    ske->SetSkin(std::move(skin));
    ske->SetSlotsToSetupPose();
    anim->Apply(*ske);  // the current pose shows with the new skin at once
    ske->UpdateWorldTransform();
}

void ManagerSkeleton::SetAttachment(const std::string& slot, const std::string& name) {
    if (Status() <= 0 || !ske) return;
    ske->SetAttachment(slot, name);
}

void ManagerSkeleton::ChangeAssets(const std::string& slot, const std::string& name,
                                   Platform::SpriteRef spr) {
    // 1. Only when ready.
    Platform::SkeletonComponent* component = Found();
    if (!component || !ske) return;
    if (!spr) throw std::invalid_argument("ChangeAssets needs a picture for \"" + name + "\"");

    // 2. The data asset, the slot and the source material.
    const auto& asset = component->skeletonDataAsset;
    const int slotIndex = ske->FindSlotIndex(slot);
    if (slotIndex < 0)
        throw std::invalid_argument("skeleton \"" + ske->Data().name + "\" has no slot \"" + slot +
                                    "\"");
    const Platform::MaterialRef sourceMaterial = asset ? asset->PrimaryMaterial() : nullptr;

    // 3. The attachment copied onto the picture.
    const auto& current = ske->skin();
    Platform::AttachmentRef original =
        current ? current->GetAttachment(slotIndex, name) : ske->GetAttachment(slotIndex, name);
    if (!original)
        throw std::invalid_argument("skeleton \"" + ske->Data().name + "\" has no attachment \"" +
                                    name + "\" in slot \"" + slot + "\"");
    Platform::RemapOptions remap;
    remap.premultipliedAlpha = true;
    remap.meshAsLinked = true;
    remap.keepRegionSize = true;
    auto copy = original->CopyOnto(Platform::AtlasRegion::Whole(spr, sourceMaterial), remap);

    // 4. "Temp" with only the copy.
    Platform::Skin temp("Temp");
    temp.SetAttachment(slotIndex, name, std::move(copy));

    // 5. "Pack": the default skin, the current skin, then "Temp".
    Platform::Skin pack("Pack");
    if (ske->Data().defaultSkin) pack.AddSkin(*ske->Data().defaultSkin);
    if (current) pack.AddSkin(*current);
    pack.AddSkin(temp);

    // 6. Repacked into one new picture; 7. shown.
    auto repacked = Platform::SkinRepacker::Repack(pack, "Repacked", sourceMaterial.get());
    SetSkin(std::shared_ptr<const Platform::Skin>(std::move(repacked.skin)));
}

void ManagerSkeleton::ChangeSkeletonData(Platform::SkeletonDataAssetRef asset) {
    Platform::SkeletonComponent* component = Found();
    if (!component) return;
    // Detect again at the next use: the new state and skeleton, and their notifications (also
    // when the new data's initial skin or starting animation is unknown, which throws once
    // they exist).
    // The old state may still deliver (it is retired mid-delivery): it hands its completions
    // again, so that one reaching the controller before the detection detects.
    if (completeId_ >= 0 && anim)
        for (int t = 0; t < kCallbackTracks; ++t)
            anim->SkipCompletions(completeId_, t, false);
    completeId_ = -1;
    status = kNotDetected;
    anim = nullptr;
    ske = nullptr;
    started_.value().fill(Started{});
    component->skeletonDataAsset = std::move(asset);
    component->Initialize(true);
}

// --- Queries and time ---

const Platform::Animation* ManagerSkeleton::CurrentAnimation(int track) {
    return ske ? ske->Data().FindAnimation(CurrentName(track)) : nullptr;
}

int ManagerSkeleton::GetNumOfEvent(const std::string& name, int track) {
    if (Status() <= 0) return -1;
    const Platform::Animation* animation = CurrentAnimation(track);
    if (!animation) return 0;
    int count = 0;
    for (const auto& timeline : animation->eventTimelines)
        for (const auto& e : timeline.events)
            count += e.Name() == name;
    return count;
}

float ManagerSkeleton::GetTimeOfEvent(const std::string& name, int track) {
    if (Status() <= 0) return -1;
    const Platform::Animation* animation = CurrentAnimation(track);
    if (!animation) return -1;
    for (const auto& timeline : animation->eventTimelines)
        for (const auto& e : timeline.events)
            if (e.Name() == name) return e.time;
    return -1;
}

void ManagerSkeleton::SetTime(int track, float time) {
    if (Status() <= 0 || !anim) return;
    if (TrackEntry* entry = anim->GetCurrent(track)) entry->SetTrackTime(time);
}

}  // namespace Kolvar
