// The animation controller: finding the skeleton, the request kept until it is ready, per-track
// callbacks, clearing, time scale, skins, attachments and event queries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "services/animation/ManagerSkeleton.h"
#include "skeleton/TestSkeletons.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::GameObject;
using Platform::LogType;

namespace {

// Puts a world skeleton and its controller on one unit, and no frame has run when a test body
// begins. The test therefore decides whether it talks to the controller before the first Step(),
// when the skeleton has no state yet, or after it. Callbacks made with Note() write into the
// inherited events list, so the order of calls can be compared as a whole.
class Controller : public KolvarTest::EngineFixture {
  protected:
    Controller() {
        unit = Make("Unit");
        // The asset member already has its value here, since member initializers run before the
        // constructor body.
        skeleton = unit->AddComponentWith<Platform::WorldSkeleton>(
            [&](Platform::WorldSkeleton& s) { s.skeletonDataAsset = asset; });
        ctl = unit->AddComponent<ManagerSkeleton>();
    }
    std::string Current(int track) {
        // An empty track has a null entry, reported here as "", so a test can compare names
        // without checking first.
        auto* e = skeleton->state()->GetCurrent(track);
        return e ? e->AnimationName() : "";
    }
    // Unlike Current(), this dereferences the entry unchecked: call it just for a track known to
    // be playing.
    float TrackTime(int track) { return skeleton->state()->GetCurrent(track)->TrackTime(); }
    // The text is captured by value because the callback runs long after this call has returned.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    Platform::SkeletonDataAssetRef asset = KolvarTest::TestAsset();
    GameObject* unit;
    Platform::WorldSkeleton* skeleton;
    ManagerSkeleton* ctl;
};

// Status() answers 0 before the first frame and the right kind after it, so an early 0 must not be
// remembered as the final answer. The second half repeats this with the interface component.
TEST_F(Controller, DetectsTheSkeletonOnceItHasBuiltItsState) {
    EXPECT_EQ(ctl->Status(), 0);  // the component builds its state on its first frame
    Step();
    EXPECT_EQ(ctl->Status(), ManagerSkeleton::kWorld);
    EXPECT_EQ(ctl->skeAnim, skeleton);
    EXPECT_EQ(ctl->anim, skeleton->state());

    GameObject* face = Make("Face");
    face->AddComponentWith<Platform::InterfaceSkeleton>(
        [&](Platform::InterfaceSkeleton& s) { s.skeletonDataAsset = asset; });
    auto* ui = face->AddComponent<ManagerSkeleton>();
    Step();
    EXPECT_EQ(ui->Status(), ManagerSkeleton::kInterface);
}

TEST_F(Controller, WithoutASkeletonEverythingIsANoOpAndTheRequestWaits) {
    auto* none = Make("Plain")->AddComponent<ManagerSkeleton>();
    none->PlayAnim("beat", true, true, 0);
    Step(3);
    EXPECT_EQ(none->Status(), ManagerSkeleton::kNone);
    EXPECT_FLOAT_EQ(none->TimeScale(), 1);
    EXPECT_EQ(none->AnimName(0), "");
    // With an animation on the track, an event it lacks counts 0 (see
    // SkinsAttachmentsEventQueriesAndTime). The -1 here means there was no animation to ask.
    EXPECT_EQ(none->GetNumOfEvent("hit", 0), -1);
    EXPECT_FLOAT_EQ(none->GetTimeOfEvent("hit", 0), -1);
    none->Clear(-1);
    none->SetSkin("alt");
    none->SetAttachment("hand", "sword");
    // The waiting request has to survive Clear(-1) and the skin and attachment calls above. The
    // assertion stops the test before the next line would dereference an empty request.
    ASSERT_TRUE(none->waitData);
    EXPECT_EQ(none->waitData->animName, "beat");
}

TEST_F(Controller, APlayBeforeTheFirstFrameBuildsTheStateAndKeepsTheCallbacksSetAfterIt) {
    ctl->PlayAnim("beat", false, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    // An empty waitData shows that the request was played at once and not parked, so the callback
    // set after it belongs to a running animation.
    EXPECT_FALSE(ctl->waitData);
    EXPECT_EQ(Current(0), "beat");
    // 70 frames of 1/60 s are about 1.17 s, past the end of the animation. It doesn't loop, so
    // "done" may come once.
    Step(70);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(Controller, ARequestThatWaitsForSkeletonDataKeepsTheCallbacksSetAfterIt) {
    GameObject* late = Make("Late");
    auto* bare = late->AddComponent<Platform::WorldSkeleton>();
    auto* waiting = late->AddComponent<ManagerSkeleton>();
    waiting->SetDoneEvent(Note("before"), 0);
    waiting->PlayAnim("beat", false, true, 0);  // no skeleton data: the request waits
    waiting->SetDoneEvent(Note("done"), 0);
    Step(2);
    ASSERT_TRUE(waiting->waitData);
    bare->skeletonDataAsset = asset;
    bare->Initialize(false);
    waiting->SetEnabled(false);  // a switched-off controller's request waits on
    Step(2);
    ASSERT_TRUE(waiting->waitData);
    EXPECT_EQ(bare->state()->GetCurrent(0), nullptr);
    waiting->SetEnabled(true);
    Step(70);
    EXPECT_FALSE(waiting->waitData);
    EXPECT_EQ(events, (std::vector<std::string>{"done"})) << "the callback set after the request";
}

TEST_F(Controller, OnlyTheLatestRequestBeforeReadyPlays) {
    ctl->PlayAnim("beat", true, true, 0);
    ctl->PlayAnim("swing", false, true, 0);
    Step();
    // The second request replaces the first as a whole, its loop flag included: true from "beat"
    // must not leak into "swing".
    EXPECT_EQ(Current(0), "swing");
    EXPECT_FALSE(skeleton->state()->GetCurrent(0)->Loop());
}

TEST_F(Controller, PlayAgainDecidesWhetherTheCurrentAnimationRestarts) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    // Ten frames move the track to about 0.167 s, so going on and starting over give clearly
    // different times below.
    Step(10);
    ctl->PlayAnim("beat", true, false, 0);  // already current: runs on, callbacks stay
    EXPECT_NEAR(TrackTime(0), 10.0f / 60, 1e-5f);
    EXPECT_TRUE(ctl->doneCallback[0]);
    ctl->PlayAnim("beat", true, true, 0);  // restarts from its start, callbacks cleared
    EXPECT_FLOAT_EQ(TrackTime(0), 0);
    EXPECT_FALSE(ctl->doneCallback[0]);
}

TEST_F(Controller, PlayAgainFalseLooksAtWhatTheTrackHoldsNowNotWhatItStarted) {
    Step();
    Platform::AnimationState& state = *skeleton->state();
    ctl->PlayAnim("beat", true, true, 0);
    // Five frames take the track to about 0.083 s. A time of 0 after the next play therefore
    // proves a fresh start.
    Step(5);
    // Its entry is cleared and reused on another track behind the controller's back: track 0
    // is empty, so "beat" plays there again.
    state.ClearTrack(0);
    state.SetAnimation(1, "beat", true);
    ctl->PlayAnim("beat", true, false, 0);
    EXPECT_EQ(Current(0), "beat");
    EXPECT_FLOAT_EQ(TrackTime(0), 0);
    // Replaced by another animation in place: the asked one starts.
    state.SetAnimation(0, "swing", true);
    ctl->PlayAnim("beat", true, false, 0);
    EXPECT_EQ(Current(0), "beat");
    // Cleared by the controller: plays again.
    ctl->Clear(0);
    ctl->PlayAnim("beat", true, false, 0);
    EXPECT_EQ(Current(0), "beat");
}

TEST_F(Controller, ALoopingAnimationRunsItsCallbacksEveryLoop) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    ctl->SetAnimEvent([this](const std::string& e) { events.push_back(e); }, 0);
    // 185 frames are about 3.08 s: the third completion has passed and the fourth "hit" has not
    // come yet. Within a loop the animation's own events arrive before its completion.
    Step(185);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "step", "done", "hit", "step", "done", "hit",
                                                "step", "done"}));
}

TEST_F(Controller, TheCompletionOfAReplacedAnimationIsIgnored) {
    Step();
    ctl->PlayAnim("beat", false, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    // Completions of entries of the same track from another state: one of the current
    // animation, one of an animation that is no longer current.
    Platform::AnimationState other(asset->data);
    // The handler is called directly with a foreign entry. Its track matches but its animation is
    // not the current one, so the callback must stay silent.
    ctl->RaiseDoneEvent(*other.SetAnimation(0, "swing", false));
    EXPECT_TRUE(events.empty());
    // Now track and animation both match, and that is enough: the entry need not be the one the
    // controller started.
    ctl->RaiseDoneEvent(*other.SetAnimation(0, "beat", false));
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(Controller, AnUnknownAnimationPlaysNothingAndKeepsTheCallbacks) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    // A successful play clears the callbacks of its track. A failed one must leave them, because
    // "beat" is still running and its owner still expects the call.
    ctl->PlayAnim("fly", true, true, 0);
    EXPECT_EQ(Current(0), "beat");
    EXPECT_TRUE(ctl->doneCallback[0]);
    EXPECT_FALSE(ctl->CheckAnim("fly"));
    EXPECT_TRUE(ctl->CheckAnim("swing"));
}

TEST_F(Controller, ClearOfOneTrackAgainstAllFive) {
    Step();
    // Tracks 0 to 4 have callback slots. Track 7 can play an animation, but the callbacks given
    // for it have nowhere to go and must be ignored without harm.
    for (int t : {0, 1, 2, 3, 4, 7}) {
        ctl->PlayAnim("beat", true, true, t);
        ctl->SetDoneEvent(Note("done"), t);
        ctl->SetAnimEvent([](const std::string&) {}, t);
    }
    ctl->SetDoneEvent(Note("done"), 5);  // no callbacks above track 4
    // Clearing a track above the callback slots must stop that track and leave the five others
    // with their callbacks.
    ctl->Clear(7);
    Step();
    EXPECT_EQ(Current(7), "");
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(ctl->doneCallback[t] && ctl->eventCallback[t]) << t;
        EXPECT_EQ(Current(t), "beat");
    }
    // -1 stands for all five tracks with callbacks, and empties both the tracks and their slots.
    ctl->Clear(-1);
    Step();
    for (int t = 0; t < 5; ++t) {
        EXPECT_FALSE(ctl->doneCallback[t] || ctl->eventCallback[t]) << t;
        EXPECT_EQ(Current(t), "") << t;
    }
}

TEST_F(Controller, ATimeScaleAskedForBeforeReadyTakesEffectAtTheFirstPlay) {
    ctl->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(ctl->TimeScale(), 1);
    Step();
    EXPECT_FLOAT_EQ(ctl->TimeScale(), 1);  // ready, not played yet
    ctl->PlayAnim("beat", true, true, 0);
    EXPECT_FLOAT_EQ(ctl->TimeScale(), 0.5f);
    // Six frames at half speed advance the track by 6/60 * 0.5 = 0.05 s, which is the 3/60
    // expected below.
    Step(6);
    EXPECT_NEAR(TrackTime(0), 3.0f / 60, 1e-5f);
}

TEST_F(Controller, CallbacksMayPlayOrClearTheirOwnTrack) {
    // The unit's way: the hit overlay on track 1 clears itself, death plays on when it ends.
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->PlayAnim("swing", false, true, 1);
    // Runs while track 1 is reporting its end, so Clear() removes the very callback that is being
    // executed.
    ctl->SetDoneEvent([this] { ctl->Clear(1); }, 1);
    ctl->SetAnimEvent(
        [this](const std::string&) {
            // Playing on track 0 drops its callbacks, this running one among them. The done
            // callback must therefore be set after PlayAnim; set before, it would be lost.
            ctl->PlayAnim("pose", true, true, 0);
            ctl->SetDoneEvent(Note("pose done"), 0);
        },
        0);
    // 40 frames are about 0.67 s: time for "swing" to end, for the first event of "beat" to start
    // "pose", and for "pose" to complete once.
    Step(40);
    EXPECT_EQ(Current(1), "");
    EXPECT_EQ(Current(0), "pose");
    EXPECT_EQ(events, (std::vector<std::string>{"pose done"}));
}

TEST_F(Controller, ANegativeTrackNameIsLoggedAndEmpty) {
    Step();
    EXPECT_EQ(ctl->AnimName(-1), "");
    ASSERT_EQ(CountLogs(LogType::Info), 1);
    EXPECT_EQ(logs.back().message, "animation track -1 is not a track index");
    // 12 is a valid index with nothing playing on it, so the name is empty here too.
    EXPECT_EQ(ctl->AnimName(12), "");
}

TEST_F(Controller, SkinsAttachmentsEventQueriesAndTime) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    EXPECT_EQ(ctl->GetNumOfEvent("hit", 0), 1);
    EXPECT_EQ(ctl->GetNumOfEvent("jump", 0), 0);
    EXPECT_FLOAT_EQ(ctl->GetTimeOfEvent("step", 0), 0.5f);
    EXPECT_FLOAT_EQ(ctl->GetTimeOfEvent("jump", 0), -1);
    ctl->SetTime(0, 0.75f);
    EXPECT_FLOAT_EQ(TrackTime(0), 0.75f);

    ctl->SetSkin("alt");
    // A reference to the slot, so the checks after each SetSkin() read the attachment the slot
    // holds at that moment.
    const auto& body = ctl->ske->Slots()[0];
    // The region's x tells the skins apart: 32 in "alt", 0 in the default skin.
    EXPECT_EQ(body.attachment->Region()->x, 32);
    // The pose shows at once, without waiting for a frame.
    EXPECT_NEAR(ctl->ske->FindBone("arm")->rotation, 67.5f, 1e-3f);
    ctl->SetSkin("nobody");  // no such skin: back to the default skin
    EXPECT_EQ(body.attachment->Region()->x, 0);

    ctl->SetAttachment("hand", "sword");
    EXPECT_EQ(ctl->ske->Slots()[1].attachmentName, "sword");
}

TEST_F(Controller, ChangeSkeletonDataRebuildsAndDetectsAgain) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetAnimEvent([this](const std::string& e) { events.push_back(e); }, 0);
    auto other = KolvarTest::TestAsset();
    ctl->ChangeSkeletonData(other);
    EXPECT_EQ(ctl->status, 0);
    EXPECT_EQ(skeleton->skeletonDataAsset, other);
    EXPECT_TRUE(ctl->eventCallback[0]);  // untouched
    EXPECT_EQ(ctl->Status(), ManagerSkeleton::kWorld);
    EXPECT_EQ(ctl->anim, skeleton->state());
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetAnimEvent([this](const std::string& e) { events.push_back(e); }, 0);
    Step(15);
    EXPECT_EQ(events, (std::vector<std::string>{"hit"}));  // from the new state, once

    // Data the component cannot start with fails once the new state exists: the controller
    // still finds that state, not the one it replaced.
    skeleton->startingAnimation = "fly";
    EXPECT_THROW(ctl->ChangeSkeletonData(KolvarTest::TestAsset()), std::invalid_argument);
    EXPECT_EQ(ctl->Status(), ManagerSkeleton::kWorld);
    EXPECT_EQ(ctl->anim, skeleton->state());
    ctl->PlayAnim("beat", true, false, 0);
    EXPECT_EQ(Current(0), "beat");
}

TEST_F(Controller, ACallbackMayChangeTheSkeletonDataWhileTheStepDeliversMore) {
    // One long step queues the hit, the step and the end of "beat"; the hit swaps the data,
    // so the running state and skeleton must outlive the rest of that step.
    Step();
    ctl->PlayAnim("beat", false, true, 0);
    ctl->SetAnimEvent(
        [this](const std::string& e) {
            events.push_back(e);
            if (e == "hit") ctl->ChangeSkeletonData(KolvarTest::TestAsset());
        },
        0);
    Platform::AnimationState* before = skeleton->state();
    skeleton->Advance(1.5f);
    // The old state's step runs to its end ("beat" was not replaced on it).
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "step"}));
    EXPECT_NE(skeleton->state(), before);
    // The end of "beat" reached the controller although the track has no done callback: it
    // detected the new state within that step.
    EXPECT_EQ(ctl->status, ManagerSkeleton::kWorld);
    EXPECT_EQ(ctl->anim, skeleton->state());
    ctl->PlayAnim("swing", true, true, 0);
    ctl->SetDoneEvent(Note("done"), 0);
    skeleton->Advance(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "step", "done"}));
}

TEST_F(Controller, ChangeAssetsShowsTheNewPictureFromARepackedSkin) {
    Step();
    auto picture = Platform::MakeShapeSprite("sprites/gem", Platform::Sprite::Shape::Ellipse,
                                             Platform::Color::White(), 20, 10);
    ctl->ChangeAssets("body", "body", picture);
    const auto& skin = ctl->ske->skin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name(), "Repacked");
    // The cast is unchecked and relies on the body slot holding a region attachment.
    const auto& body =
        static_cast<const Platform::RegionAttachment&>(*ctl->ske->Slots()[0].attachment);
    EXPECT_EQ(body.region.page->shape, Platform::Sprite::Shape::Packed);
    // The region takes the new picture's width of 20, while the attachment below keeps drawing at
    // 16.
    EXPECT_EQ(body.region.width, 20);
    EXPECT_FLOAT_EQ(body.width, 16);  // the attachment keeps its size
    EXPECT_TRUE(body.region.premultipliedAlpha);
    EXPECT_FLOAT_EQ(body.region.material->GetFloat("glow"), 0.5f);  // from the page's material
    bool packedTheGem = false;
    // Looks for the picture itself among the packed parts; the width alone could match by chance.
    for (const auto& part : body.region.page->parts)
        packedTheGem |= part.source == picture;
    EXPECT_TRUE(packedTheGem);
    // Everything else still shows: the default skin is in the repacked one.
    EXPECT_EQ(ctl->ske->Slots()[1].attachment->name, "fist");

    EXPECT_THROW(ctl->ChangeAssets("leg", "body", picture), std::invalid_argument);
}

TEST_F(Controller, ACopyFindsItsOwnSkeleton) {
    Step();
    ctl->PlayAnim("beat", true, true, 0);
    ctl->SetDoneEvent(Note("original"), 0);
    ManagerSkeleton* copy = Platform::Instantiate(ctl, nullptr);
    // The field is read directly, since Status() would already search for the copy's skeleton.
    EXPECT_EQ(copy->status, 0);
    EXPECT_FALSE(copy->doneCallback[0]);
    copy->PlayAnim("swing", true, true, 0);
    Step();
    EXPECT_EQ(copy->Status(), ManagerSkeleton::kWorld);
    // If the copy kept the original's pointer, "swing" would play on the original, which the last
    // check would also show.
    EXPECT_NE(copy->skeAnim, skeleton);
    EXPECT_EQ(copy->AnimName(0), "swing");
    EXPECT_EQ(ctl->AnimName(0), "beat");
}

}  // namespace
