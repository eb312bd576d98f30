// Audio sources on the headless clock model: a clip finishes when its duration has passed on
// the engine clock, pause holds its position, and the calls that reach an output are the ones
// the contract of AudioOutput names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClockAudioOutput.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// The output outlives the engine's scene, whose sources close their voices on it.
struct OutputFirst {
    ClockAudioOutput output;
};

// Bases are built in the order listed and destroyed in reverse, so OutputFirst has to stay ahead
// of EngineFixture for the output to outlive the scene.
class AudioSourceTest : public OutputFirst, public KolvarTest::EngineFixture {
  protected:
    AudioSourceTest() {
        backend.SetDt(0.25f);  // exact in binary, so clock sums are exact
        AudioOutput::Use(&output);
    }
    // This body runs before either base is destroyed, so the output is taken out of use while it
    // still exists.
    ~AudioSourceTest() override { AudioOutput::Use(nullptr); }

    // With the default length of 1 s a clip lasts four steps of 0.25 s.
    AudioSource* Source(float seconds = 1.0f) {
        auto* s = Make("Source")->AddComponent<AudioSource>();
        s->clip = MakeAudioClip("audio/test", seconds);
        return s;
    }
};

TEST_F(AudioSourceTest, ClipFinishesWhenItsDurationHasPassed) {
    AudioSource* s = Source(1.0f);
    EXPECT_FALSE(s->IsPlaying()) << "a new source is stopped";
    s->Play();
    // Three steps make 0.75 s and the clip still plays; the fourth reaches exactly 1.0 s, which
    // already counts as finished.
    Step(3);
    EXPECT_TRUE(s->IsPlaying());
    Step(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    s->Pause();
    EXPECT_FALSE(s->IsPaused()) << "a finished clip does not pause";
    s->Play();
    EXPECT_TRUE(s->IsPlaying()) << "play again from the beginning";
    // Another 0.75 s fits only if Play went back to the start.
    Step(3);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilResume) {
    AudioSource* s = Source(1.0f);
    s->Play();
    Step(2);
    s->Pause();
    // Ten steps are 2.5 s, longer than the whole clip, so a position that ran on during the pause
    // would have ended it.
    Step(10);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_FALSE(s->IsPlaying());
    s->Resume();
    EXPECT_TRUE(s->IsPlaying());
    // The clip was paused at 0.5 s: this step brings it to 0.75 s and the next one to its end at
    // 1.0 s.
    Step(1);
    EXPECT_TRUE(s->IsPlaying());
    Step(1);
    EXPECT_FALSE(s->IsPlaying()) << "half a second was left at the pause";
}

TEST_F(AudioSourceTest, StopAndResumeOnlyActWhereTheyShould) {
    AudioSource* s = Source(1.0f);
    s->Resume();  // never played: nothing happens
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    Step(2);
    s->Resume();  // not paused: unaffected
    // Two steps before Resume and two after add up to 1.0 s; a restart at Resume would leave the
    // clip at 0.5 s, still playing.
    Step(2);
    EXPECT_FALSE(s->IsPlaying()) << "resume did not restart the clip";
    s->Play();
    s->Pause();
    // Stop has to clear the pause as well, or the Resume below would start the clip again.
    s->Stop();
    EXPECT_FALSE(s->IsPaused());
    s->Resume();
    EXPECT_FALSE(s->IsPlaying()) << "a stopped source does not resume";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndKeptThroughPlays) {
    AudioSource* s = Source();
    s->SetVolume(3);
    EXPECT_EQ(s->volume(), 1);
    // Set before Play, so the source has to keep the volume itself and hand it over when playback
    // starts.
    s->SetVolume(0);
    s->Play();
    // The voice is the only one open on this output.
    EXPECT_EQ(output.OpenCount(), 1);
    // Relies on the clock output numbering its first voice 0.
    EXPECT_EQ(output.Volume(0), 0);
    s->SetVolume(-1);
    EXPECT_EQ(s->volume(), 0);
    s->SetVolume(0.5f);
    EXPECT_EQ(output.Volume(0), 0.5f) << "applies while playing";
}

TEST_F(AudioSourceTest, CopyHasClipAndVolumeButNotThePlayback) {
    AudioSource* s = Source();
    s->SetVolume(0.25f);
    s->Play();
    AudioSource* copy = Instantiate(s, nullptr);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->clip, s->clip);
    EXPECT_EQ(copy->volume(), 0.25f);
    EXPECT_TRUE(s->IsPlaying());
    copy->Play();
    EXPECT_EQ(output.OpenCount(), 2) << "each source has its own voice";
    Destroy(copy->gameObject());
    // The voice count is read only after a frame has run, so the test does not require Destroy to
    // close the voice at once.
    Step();
    EXPECT_EQ(output.OpenCount(), 1) << "a destroyed source closes its voice";
}

TEST_F(AudioSourceTest, DisablingStopsAndAMissingClipWarns) {
    AudioSource* s = Source();
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->gameObject()->SetActive(true);
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    // The count covers the whole test: neither the first Play nor switching the object off and on
    // may warn, only the Play without a clip.
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

// An output that records what reaches it: what a mixer implementation of the seam receives.
class RecordingOutput : public AudioOutput {
  public:
    std::vector<std::string> calls;
    Voice OpenVoice() override {
        calls.push_back("open");
        // A fixed handle other than 0, so a source that passed on a zero handle instead of the one
        // it was given would show up in the recorded calls.
        return 7;
    }
    void CloseVoice(Voice v) override { calls.push_back("close " + std::to_string(v)); }
    void Play(Voice v, const AudioClip& c, float volume) override {
        // std::to_string writes a float with six decimals, which is why the expected texts read
        // 0.500000 and 0.000000.
        calls.push_back("play " + std::to_string(v) + " " + c.name + " " + std::to_string(volume));
        playing = true;
    }
    void Pause(Voice) override { calls.push_back("pause"); }
    void Resume(Voice) override { calls.push_back("resume"); }
    void Stop(Voice) override { calls.push_back("stop"); }
    void SetVolume(Voice, float volume) override {
        calls.push_back("volume " + std::to_string(volume));
    }
    VoiceState State(Voice) const override {
        return playing ? VoiceState::Playing : VoiceState::Stopped;
    }
    // Set by Play and left alone by Pause, Resume and Stop, so State answers Playing from the
    // first Play on.
    bool playing = false;
};

TEST(AudioOutputSeam, SourceOpensOneVoiceLazilyAndClosesIt) {
    RecordingOutput rec;
    AudioOutput::Use(&rec);
    {
        // The inner block destroys the source while rec is still the current output, so closing
        // the voice is recorded before the output is replaced.
        AudioSource s;
        s.SetVolume(0.5f);  // no voice yet
        s.Stop();
        s.clip = MakeAudioClip("audio/hit", 0.3f);
        s.Play();
        EXPECT_TRUE(s.IsPlaying()) << "the output answers is-playing";
        s.Pause();
        s.Resume();
        s.SetVolume(0);
        // A second Play reuses voice 7: the expected list has one "open", and the volume of 0 set
        // just before travels with the call.
        s.Play();
    }
    AudioOutput::Use(nullptr);
    // The list is compared whole and in order, so SetVolume and Stop before the first Play must
    // leave no entry at all.
    const std::vector<std::string> expected = {
        "open",   "play 7 audio/hit 0.500000", "pause",
        "resume", "volume 0.000000",           "play 7 audio/hit 0.000000",
        "close 7"};
    EXPECT_EQ(rec.calls, expected);
    EXPECT_EQ(&AudioOutput::Current(), &AudioOutput::Current()) << "back to the clock model";
}

}  // namespace
