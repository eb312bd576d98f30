// The two audio channels: reuse of idle sources, growth when all play, channel-wide pause,
// resume, stop and mute, and independence of music and sound.

#include <gtest/gtest.h>

#include <functional>

#include "looks/BattleSounds.h"
#include "platform/audio/AudioSource.h"
#include "services/audio/ManagerAudio.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::AudioSource;

namespace {

// These tests drive the static ManagerAudio calls against one manager and read its two source
// pools directly. Time moves only through Step, at a quarter of a second a frame, so clip lengths
// turn into frame counts: the half-second hit ends after 2 steps and the ten-second music after
// 40. A play call takes the first source that is not playing, or adds one when all are busy, which
// is why the tests check pool sizes and positions as well as playback.
class ManagerAudioTest : public KolvarTest::EngineFixture {
  protected:
    ManagerAudioTest() {
        backend.SetDt(0.25f);
        auto data = std::make_shared<SoundData>();
        // Both clips are ready here although they are declared further down: member initialisers
        // run before the constructor's body.
        data->backgroundMusic_1 = music;
        data->sound_1 = hit;
        // The data is handed over while the component is being added, because creation itself
        // publishes it as ManagerAudio::Data; the first test reads it without stepping a frame.
        manager = Make("Audio")->AddComponentWith<ManagerAudio>(
            [&](ManagerAudio& m) { m.soundData = data; });
    }
    static int Playing(const std::vector<AudioSource*>& pool) {
        int n = 0;
        for (auto* s : pool)
            n += s->IsPlaying();
        return n;
    }

    Platform::AudioClipRef music = Platform::MakeAudioClip("audio/music", 10);
    Platform::AudioClipRef hit = Platform::MakeAudioClip("audio/hit", 0.5f);
    ManagerAudio* manager = nullptr;
};

TEST_F(ManagerAudioTest, CreationSetsInstanceAndData) {
    EXPECT_EQ(ManagerAudio::Instance, manager);
    ASSERT_TRUE(ManagerAudio::Data);
    EXPECT_EQ(ManagerAudio::Data->sound_1, hit);
    EXPECT_TRUE(manager->listMusic.empty());
    EXPECT_TRUE(manager->listSound.empty());
}

TEST_F(ManagerAudioTest, FinishedSourceIsReusedAndABusyPoolGrows) {
    ManagerAudio::PlaySound(hit, false);
    ASSERT_EQ(manager->listSound.size(), 1u);
    Platform::GameObject* made = manager->listSound[0]->gameObject();
    EXPECT_EQ(made->name, "NewAudio");
    EXPECT_EQ(made->parent(), manager->gameObject());
    EXPECT_EQ(made->LocalPosition().x, 0);
    Step(2);  // the half-second clip has finished
    ManagerAudio::PlaySound(hit, false);
    EXPECT_EQ(manager->listSound.size(), 1u) << "the finished source is reused";
    ManagerAudio::PlaySound(hit, false);
    ASSERT_EQ(manager->listSound.size(), 2u) << "the first still plays";
    EXPECT_EQ(Playing(manager->listSound), 2);
}

// The true argument stops all three playing sources before the new clip is placed, so the first
// one is free again. The pool keeps its three sources, with only one of them playing.
TEST_F(ManagerAudioTest, ClearStopsTheChannelAndReusesTheFirstSource) {
    for (int i = 0; i < 3; ++i)
        ManagerAudio::PlayMusic(music, false);
    ASSERT_EQ(Playing(manager->listMusic), 3);
    ManagerAudio::PlayMusic(hit, true);
    EXPECT_EQ(manager->listMusic.size(), 3u);
    EXPECT_EQ(Playing(manager->listMusic), 1);
    EXPECT_TRUE(manager->listMusic[0]->IsPlaying());
    EXPECT_EQ(manager->listMusic[0]->clip, hit);
}

TEST_F(ManagerAudioTest, PlayReusesTheFirstPausedSourceAndLeavesTheOthersPaused) {
    ManagerAudio::PlayMusic(music, false);
    ManagerAudio::PlayMusic(music, false);
    // One second into a ten-second clip, so both sources are still playing when the pause comes
    // and neither is idle merely because it finished.
    Step(4);
    ManagerAudio::PauseMusic();
    ManagerAudio::PlayMusic(hit, false);
    AudioSource* first = manager->listMusic[0];
    AudioSource* second = manager->listMusic[1];
    EXPECT_EQ(manager->listMusic.size(), 2u);
    EXPECT_EQ(first->clip, hit);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPaused());
    // Two steps are the whole half second of hit, so the first source is finished, not paused,
    // when the channel resumes.
    Step(2);
    EXPECT_FALSE(first->IsPlaying()) << "the new clip started from its beginning";
    ManagerAudio::ResumeMusic();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FALSE(first->IsPlaying()) << "resume leaves a source that is not paused alone";
}

// Muting sets the volume of the sources that exist at that moment and is not remembered for the
// channel. A reused source therefore stays at 0, while one made afterwards starts at 1.
TEST_F(ManagerAudioTest, MuteHoldsForReusedSourcesButNotForNewOnes) {
    ManagerAudio::PlaySound(hit, false);
    ManagerAudio::MuteSound();
    // Lets the first hit end, so the next call reuses its muted source and the call after that
    // finds it busy and has to add another.
    Step(2);
    ManagerAudio::PlaySound(hit, false);  // reuses the muted source
    ManagerAudio::PlaySound(hit, false);  // needs a new one
    ASSERT_EQ(manager->listSound.size(), 2u);
    EXPECT_EQ(manager->listSound[0]->volume(), 0);
    EXPECT_EQ(manager->listSound[1]->volume(), 1);
    ManagerAudio::UnMuteSound();
    EXPECT_EQ(manager->listSound[0]->volume(), 1);
}

TEST_F(ManagerAudioTest, ChannelsAreIndependent) {
    ManagerAudio::PlayMusic(music, false);
    ManagerAudio::PlaySound(hit, false);
    ManagerAudio::StopSound();
    ManagerAudio::MuteSound();
    EXPECT_TRUE(manager->listMusic[0]->IsPlaying());
    EXPECT_EQ(manager->listMusic[0]->volume(), 1);
    ManagerAudio::PauseMusic();
    // The sound source was stopped and muted above, but it can still be reused: playing does not
    // depend on volume, nor on the music channel being paused.
    ManagerAudio::PlaySound(hit, false);
    EXPECT_TRUE(manager->listSound[0]->IsPlaying());
    // Stopping a paused source also ends its pause, so the resume that follows has nothing to
    // start again.
    ManagerAudio::StopMusic();
    ManagerAudio::ResumeMusic();
    EXPECT_FALSE(manager->listMusic[0]->IsPlaying());
    ManagerAudio::MuteMusic();
    EXPECT_EQ(manager->listMusic[0]->volume(), 0);
    ManagerAudio::UnMuteMusic();
    EXPECT_EQ(manager->listMusic[0]->volume(), 1);
}

// With the manager gone, a call throws instead of being silently ignored. The two play calls need
// lambdas to supply their arguments; the others are stored directly as functions.
TEST_F(ManagerAudioTest, WithoutAManagerEveryOperationFails) {
    Platform::Destroy(manager->gameObject());
    Step();
    ASSERT_EQ(ManagerAudio::Instance, nullptr);
    const std::function<void()> ops[] = {[&] { ManagerAudio::PlayMusic(music, false); },
                                         [&] { ManagerAudio::PlaySound(hit, true); },
                                         ManagerAudio::PauseMusic,
                                         ManagerAudio::ResumeMusic,
                                         ManagerAudio::StopMusic,
                                         ManagerAudio::MuteMusic,
                                         ManagerAudio::UnMuteMusic,
                                         ManagerAudio::PauseSound,
                                         ManagerAudio::ResumeSound,
                                         ManagerAudio::StopSound,
                                         ManagerAudio::MuteSound,
                                         ManagerAudio::UnMuteSound};
    for (const auto& op : ops)
        EXPECT_THROW(op(), std::runtime_error);
}

}  // namespace

namespace {

// The game's own clips on the channels: the menus' loop on the music channel, started again
// when it has played out, and the defeat's own sound when a battle is lost.
TEST_F(ManagerAudioTest, TheMenusLoopTheirMusicAndADefeatHasItsOwnSound) {
    Make("Menu")->AddComponent<MenuMusic>();
    Step();
    ASSERT_EQ(manager->listMusic.size(), 1u);
    EXPECT_EQ(manager->listMusic[0]->clip->name, "sounds/menu_loop");
    // At a quarter of a second a step, 88 steps make 22 s, so the clip has run out and must have
    // been started again for anything to be playing. The unchanged pool size shows that the
    // restart reused the same source.
    Step(4 * 22);  // past the loop's 21.3 s
    EXPECT_EQ(Playing(manager->listMusic), 1) << "the loop starts again";
    EXPECT_EQ(manager->listMusic.size(), 1u);

    BattleSounds* sounds = Make("Battle")->AddComponent<BattleSounds>();
    // No frame is stepped between creating the component and this call, so the sound has to be on
    // the channel by the time the call returns.
    sounds->PlayDefeat();
    ASSERT_FALSE(manager->listSound.empty());
    EXPECT_EQ(manager->listSound.back()->clip->name, "sounds/defeat");
}

}  // namespace
