// The animation state: keyed events and completions as time passes at 60 frames per second,
// replacing and emptying tracks, how tracks pose a skeleton, and failing listeners.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "skeleton/TestSkeletons.h"

using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationStateCase : public ::testing::Test {
  protected:
    AnimationStateCase()
        : asset(KolvarTest::TestAsset()), skeleton(asset->data), state(asset->data) {
        eventId = state.AddEventListener([this](TrackEntry& entry, const Event& e) {
            heard.push_back(e.Name() + "@" + entry.AnimationName());
            eventTimes.push_back({e.time, entry.AnimationTime()});
        });
        completeId = state.AddCompleteListener(
            [this](TrackEntry& entry) { heard.push_back("done@" + entry.AnimationName()); });
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            state.Update(dt);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            state.DeliverNotifications();
        }
    }
    float ArmRotation() { return skeleton.FindBone("arm")->rotation; }

    std::shared_ptr<SkeletonDataAsset> asset;
    Skeleton skeleton;
    AnimationState state;
    std::vector<std::string> heard;
    std::vector<std::pair<float, float>> eventTimes;  // keyed time, animation time when heard
    int eventId = 0, completeId = 0;
};

TEST_F(AnimationStateCase, LoopingEntryReportsEachEventOncePerPassAndCompletesEveryLoop) {
    state.SetAnimation(0, "beat", true);
    Frames(190);  // 3.17 s: three whole loops and the start of a fourth
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat", "step@beat", "done@beat", "hit@beat",
                                               "step@beat", "done@beat", "hit@beat", "step@beat",
                                               "done@beat"}));
    // Each event comes in the frame that passes its time, not a frame later.
    for (auto [keyed, at] : eventTimes) {
        EXPECT_GE(at, keyed - 1e-4f);
        EXPECT_LT(at, keyed + kFrame);
    }
}

TEST_F(AnimationStateCase, ALoopWithoutEventsCompletesInTheFrameItsTimeCrossesEachLoopEnd) {
    // "pose" lasts 0.4 s and keys no events. Frame times that land on or a rounding away from
    // a loop end, from the start and from a late time: in every frame the completions are the
    // loops the float time passed, floor(to / 0.4) - floor(from / 0.4).
    const float duration = 0.4f;
    for (const float dt : {1.0f / 120, kFrame, 0.1f, 0.2f, duration, 1.0f, 0.4000001f}) {
        for (const float start : {0.0f, 1000.3f, 4e4f}) {
            heard.clear();
            TrackEntry* e = state.SetAnimation(0, "pose", true);
            if (start > 0) e->SetTrackTime(start);
            for (int f = 0; f < 400; ++f) {
                const float from = e->TrackTime();
                heard.clear();
                Frames(1, dt);
                const float to = e->TrackTime();
                const auto loops =
                    static_cast<size_t>(std::floor(to / duration) - std::floor(from / duration));
                ASSERT_EQ(heard.size(), loops) << "frame " << f << " of " << dt << " s from "
                                               << start << " s: " << from << " -> " << to;
            }
        }
    }
}

TEST_F(AnimationStateCase, KeyedEventsAndEndsComeInTheFrameThatPassesThemAtAnyFrameTime) {
    // "beat" (1 s, events at 0.2 and 0.5) looping and once, at frame times from 1/120 s to
    // more than a loop, from the start and from a late time: each frame reports exactly the
    // keyed times and ends it passed (frames that end within a rounding of one are skipped).
    const std::vector<double> keyed{0.2, 0.5, 1.0};  // 1.0: the end
    for (const bool loop : {true, false}) {
        for (const float dt : {1.0f / 120, kFrame, 0.1f, 0.25f, 1.0f, 1.3f}) {
            for (const float start : {0.0f, 1000.3f}) {
                if (!loop && start > 0) continue;
                TrackEntry* e = state.SetAnimation(0, "beat", loop);
                if (start > 0) e->SetTrackTime(start);
                Frames(1, dt);
                for (int f = 0; f < 300; ++f) {
                    const double from = e->TrackTime();
                    heard.clear();
                    Frames(1, dt);
                    const double to = e->TrackTime();
                    size_t expected = 0;
                    bool near = false;
                    for (double k = std::floor(from); k <= std::floor(to) && (loop || k < 1); ++k)
                        for (double t : keyed) {
                            const double at = k + t;
                            near |= std::abs(at - from) < 1e-3 || std::abs(at - to) < 1e-3;
                            expected += at > from && at <= to;
                        }
                    if (near) continue;
                    ASSERT_EQ(heard.size(), expected)
                        << (loop ? "loop" : "once") << ", frame " << f << " of " << dt << " s from "
                        << start << " s: " << from << " -> " << to;
                }
            }
        }
    }
}

TEST_F(AnimationStateCase, TracksBeyondTheFirstEightPlayReportAndClearLikeTheOthers) {
    state.SetAnimation(12, "pose", true);
    state.SetAnimation(3, "beat", false);
    EXPECT_EQ(state.TrackCount(), 13);
    EXPECT_EQ(state.GetCurrent(12)->AnimationName(), "pose");
    EXPECT_EQ(state.GetCurrent(8), nullptr);
    Frames(31);  // just past 0.5 s: the pose has looped once, the beat reached its step
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat", "done@pose", "step@beat"}));
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 5);  // the higher track poses over the lower
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(12), nullptr);
    EXPECT_EQ(state.GetCurrent(3), nullptr);
}

TEST_F(AnimationStateCase, OneShotEntryCompletesOnceAndHoldsItsLastPose) {
    state.SetAnimation(0, "beat", false);
    Frames(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat", "step@beat", "done@beat"}));
    EXPECT_FLOAT_EQ(ArmRotation(), 90);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "beat");
}

TEST_F(AnimationStateCase, ABigStepDeliversEverythingItPassedInOrder) {
    state.SetAnimation(0, "beat", true);
    Frames(1, 2.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat", "step@beat", "done@beat", "hit@beat",
                                               "step@beat", "done@beat", "hit@beat"}));
}

TEST_F(AnimationStateCase, ReplacingAnEntryStopsItsNotifications) {
    state.SetAnimation(0, "beat", true);
    Frames(15);  // past "hit" at 0.2
    state.SetAnimation(0, "swing", false);
    Frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat", "hit@swing", "done@swing"}));
}

TEST_F(AnimationStateCase, AnEntryReplacedByAListenerLosesWhatWasStillQueued) {
    // One long step queues "hit", "step" and the end of "beat"; the first one replaces it.
    TrackEntry* beat = state.SetAnimation(0, "beat", false);
    state.AddEventListener([&](TrackEntry& entry, const Event&) {
        if (&entry == beat && entry.AnimationName() == "beat") state.SetAnimation(0, "pose", true);
    });
    Frames(1, 1.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@beat"}));
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "pose");
}

TEST_F(AnimationStateCase, ACompletionListenerDoesWithoutTheTracksItSkipsAndOnlyThose) {
    // The first listener skips track 0's completions; a later one takes them all and, at its
    // first, gives track 0 back to the first: the next completion of the same delivery is
    // the first's again. Events and other tracks are not touched.
    std::vector<std::string> later;
    const int laterId = state.AddCompleteListener([&](TrackEntry& e) {
        if (later.empty()) state.SkipCompletions(completeId, 0, false);
        later.push_back(e.AnimationName() + "@" + std::to_string(e.TrackIndex()));
    });
    state.SkipCompletions(completeId, 0, true);
    state.SetAnimation(0, "pose", true);    // 0.4 s: two loop ends in the step
    state.SetAnimation(1, "swing", false);  // 0.5 s: "hit", then its end
    Frames(1, 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"done@pose", "hit@swing", "done@swing"}));
    EXPECT_EQ(later, (std::vector<std::string>{"pose@0", "pose@0", "swing@1"}));
    // A later listener's skips are its own.
    heard.clear();
    later.clear();
    state.SkipCompletions(laterId, 1, true);
    state.SetAnimation(1, "swing", false);
    Frames(1, 0.55f);  // to 1.55 s: the loop end at 1.2 s
    EXPECT_EQ(heard, (std::vector<std::string>{"done@pose", "hit@swing", "done@swing"}));
    EXPECT_EQ(later, (std::vector<std::string>{"pose@0"}));
}

TEST_F(AnimationStateCase, EveryEntryThatStopsBeingCurrentIsToldWhileStillOnItsTrack) {
    std::vector<std::string> ended;
    state.AddEndListener([&](const TrackEntry& e) {
        EXPECT_EQ(state.GetCurrent(e.TrackIndex()), &e);
        ended.push_back(e.AnimationName() + "@" + std::to_string(e.TrackIndex()));
    });
    state.SetAnimation(0, "beat", true);
    state.SetAnimation(0, "swing", true);  // replaced
    state.SetAnimation(9, "pose", true);
    state.ClearTrack(9);                     // cleared
    state.SetEmptyAnimation(0, 2 * kFrame);  // emptied: the swing now, the empty one later
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"beat@0", "pose@9", "swing@0"}));
    Frames(1);
    state.SetAnimation(2, "beat", false);
    state.ClearTracks();
    EXPECT_EQ(ended,
              (std::vector<std::string>{"beat@0", "pose@9", "swing@0", "<empty>@0", "beat@2"}));
}

TEST_F(AnimationStateCase, TheEmptyAnimationClearsATrack) {
    state.SetAnimation(0, "beat", true);
    state.SetAnimation(1, "swing", true);
    Frames(6);
    EXPECT_FLOAT_EQ(ArmRotation(), -45);  // track 1 over track 0
    state.SetEmptyAnimation(1, 0);
    Frames(1);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_NEAR(ArmRotation(), 90.0f * 7 / 60, 0.01f);  // track 0 shows again
    heard.clear();
    Frames(60);
    for (const auto& h : heard)
        EXPECT_EQ(h.find("swing"), std::string::npos) << h;

    state.SetEmptyAnimation(0, 0);
    Frames(1);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(), 0);  // the setup pose
}

TEST_F(AnimationStateCase, KeyedAttachmentsReturnToTheSetupPoseWhenTheirAnimationStops) {
    Slot* hand = skeleton.FindSlot("hand");
    state.SetAnimation(0, "swing", true);
    Frames(2);
    EXPECT_EQ(hand->attachmentName, "sword");
    state.SetAnimation(0, "beat", true);
    Frames(1);
    EXPECT_EQ(hand->attachmentName, "fist");
    // An attachment set in code stays while no animation keys its slot.
    skeleton.SetAttachment("hand", "sword");
    Frames(10);
    EXPECT_EQ(hand->attachmentName, "sword");
}

TEST_F(AnimationStateCase, TranslateAndScaleKeysAreRelativeToTheSetupPose) {
    state.SetAnimation(0, "pose", true);
    Frames(1);
    const Bone* arm = skeleton.FindBone("arm");
    EXPECT_FLOAT_EQ(arm->x, 5);
    EXPECT_FLOAT_EQ(arm->y, 20);  // setup y 10 + 10
    EXPECT_FLOAT_EQ(arm->scaleX, 2);
    EXPECT_FLOAT_EQ(arm->worldY, 20);
}

TEST_F(AnimationStateCase, SettingTheTrackTimeSkipsEarlierEventsOnly) {
    TrackEntry* e = state.SetAnimation(0, "beat", false);
    e->SetTrackTime(0.3f);
    Frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"step@beat", "done@beat"}));
}

TEST_F(AnimationStateCase, AFailingListenerIsLoggedAndTheOthersStillHear) {
    std::vector<std::string> logged;
    Log::SetEcho(false);
    const int token = Log::Subscribe([&](const std::string& m, const std::string& d, LogType t) {
        if (t == LogType::Exception) logged.push_back(m + " | " + d);
    });
    AnimationState failing(asset->data);
    int heardByOther = 0;
    failing.AddEventListener([](TrackEntry&, const Event&) { throw std::runtime_error("boom"); });
    failing.AddEventListener([&](TrackEntry&, const Event&) { ++heardByOther; });
    failing.SetAnimation(0, "beat", false);
    failing.Update(0.6f);
    failing.DeliverNotifications();
    failing.Update(0.6f);
    failing.DeliverNotifications();
    Log::Unsubscribe(token);
    Log::SetEcho(true);
    EXPECT_EQ(heardByOther, 2);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_NE(logged[0].find("\"hit\" of animation \"beat\" on track 0"), std::string::npos);
}

TEST_F(AnimationStateCase, UnknownNamesAndTracksAreClearErrors) {
    EXPECT_THROW(state.SetAnimation(0, "fly", true), std::invalid_argument);
    EXPECT_THROW(state.SetAnimation(-1, "beat", true), std::out_of_range);
    EXPECT_THROW(state.SetAnimation(AnimationState::kMaxTracks, "beat", true), std::out_of_range);
    EXPECT_EQ(state.GetCurrent(-1), nullptr);
    EXPECT_EQ(state.GetCurrent(9), nullptr);
    EXPECT_THROW(state.SkipCompletions(completeId, -1, true), std::out_of_range);
    EXPECT_THROW(state.SkipCompletions(completeId, AnimationState::kSkippableTracks, true),
                 std::out_of_range);
    EXPECT_THROW(state.SkipCompletions(eventId, 0, true), std::invalid_argument);
}

}  // namespace
