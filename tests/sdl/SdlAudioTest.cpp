// The SDL_mixer output on SDL's virtual audio drivers, so no sound card is needed: "dummy"
// plays in real time into nothing, "disk" writes what the device hears to a file. The game's
// clips load and play to their end; a missing or broken clip is reported once and plays as
// silence; sources pause, resume and stop through the seam; without a device, or without the
// mixer library, the game runs silent after one warning; the window opens the sound for its run and
// closes it after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFile.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindowRunner.h"
#include "support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

using KolvarTest::EnvVar;

// A path of this process under the temporary folder, so parallel runs keep apart.
fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

// Waits in real time until done() holds; false after the limit.
bool WaitUntil(const std::function<bool()>& done, double limitSeconds = 3.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The output is declared before the engine's scene, whose sources close their voices on it.
struct OutputFirst {
    SdlAudio audio;
};

class SdlAudioTest : public OutputFirst, public KolvarTest::EngineFixture {
  protected:
    SdlAudioTest() : driver_("SDL_AUDIODRIVER", "dummy") {
        backend.SetDt(0.25f);  // exact in binary, so the silent voices' clock sums are exact
    }
    ~SdlAudioTest() override { AudioOutput::Use(nullptr); }

    int Logs(LogType type, const std::string& part) const {
        int n = 0;
        for (const auto& e : logs)
            n += e.type == type && (e.message + " " + e.detail).find(part) != std::string::npos;
        return n;
    }

  private:
    EnvVar driver_;
};

// --- Clips ---

TEST_F(SdlAudioTest, TheGamesClipsLoadAndPlayUntilTheMixerHasPlayedThemWhole) {
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(Logs(LogType::Warning, ""), 0);
    std::vector<AudioOutput::Voice> voices;
    for (const char* name :
         {"sounds/spawn", "sounds/hit", "sounds/death", "sounds/victory", "sounds/music_loop"}) {
        SCOPED_TRACE(name);
        voices.push_back(audio.OpenVoice());
        // The duration is what the headless model uses; the mixer plays the file's own length.
        audio.Play(voices.back(), AudioClip{name, 0.0f}, 1.0f);
        EXPECT_EQ(audio.State(voices.back()), VoiceState::Playing);
        EXPECT_FALSE(audio.IsSilent(voices.back())) << "the clip did not load";
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    EXPECT_EQ(audio.ClipCount(), 5);

    // The short hit ends in real time, on the device's clock, not the engine's.
    const AudioOutput::Voice hit = voices[1], music = voices[4];
    EXPECT_TRUE(WaitUntil([&] { return audio.State(hit) == VoiceState::Stopped; }));
    EXPECT_EQ(audio.State(music), VoiceState::Playing) << "the music loop plays on";

    // The same clip named by its file plays as well.
    audio.Play(hit, AudioClip{"sounds/hit.ogg", 0.0f}, 1.0f);
    EXPECT_EQ(audio.State(hit), VoiceState::Playing);
    EXPECT_FALSE(audio.IsSilent(hit));
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(SdlAudioTest, AMissingOrBrokenClipIsReportedOnceWithItsPathAndPlaysAsSilence) {
    const fs::path root = TempPath("kolvar-audio-clips");
    fs::remove_all(root);
    fs::create_directories(root / "sounds");
    std::ofstream(root / "sounds" / "broken.wav") << "RIFF, but not a sound";
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    ASSERT_TRUE(audio.Open());

    struct Case {
        const char* clip;
        const char* message;
    };
    for (const Case& c : {Case{"sounds/none", "missing sound sounds/none"},
                          Case{"sounds/broken", "broken sound sounds/broken"},
                          Case{"../sounds/broken", "missing sound ../sounds/broken"}}) {
        SCOPED_TRACE(c.clip);
        logs.clear();
        const AudioClip clip{c.clip, 1.0f};
        const AudioOutput::Voice a = audio.OpenVoice(), b = audio.OpenVoice();
        audio.Play(a, clip, 1.0f);
        audio.Play(b, clip, 1.0f);
        audio.Play(a, clip, 1.0f);
        ASSERT_EQ(logs.size(), 1u) << "one report for the clip, however often it plays";
        EXPECT_EQ(logs[0].type, LogType::Error);
        EXPECT_EQ(logs[0].message, c.message);
        EXPECT_NE(logs[0].detail.find("silence"), std::string::npos) << logs[0].detail;

        // Silence lasts the clip's duration on the engine clock, and pauses like a sound.
        EXPECT_TRUE(audio.IsSilent(a));
        Step(2);
        audio.Pause(a);
        Step(8);
        EXPECT_EQ(audio.State(a), VoiceState::Paused);
        EXPECT_EQ(audio.State(b), VoiceState::Stopped);
        audio.Resume(a);
        Step(1);
        EXPECT_EQ(audio.State(a), VoiceState::Playing);
        Step(1);
        EXPECT_EQ(audio.State(a), VoiceState::Stopped);
        audio.CloseVoice(a);
        audio.CloseVoice(b);
    }
    audio.Close();
    Resources::SetRoot(oldRoot);
    fs::remove_all(root);
}

// --- Playback through sources ---

TEST_F(SdlAudioTest, SourcesPauseResumeAndStopOnTheMixer) {
    ASSERT_TRUE(audio.Open());
    AudioOutput::Use(&audio);
    auto* s = Make("Source")->AddComponent<AudioSource>();
    s->clip = MakeAudioClip("sounds/hit", 0.18f);

    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_TRUE(s->IsPaused());
    // Held far longer than the clip lasts, it is still paused, and still there to resume.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(s->IsPaused());
    s->Resume();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !s->IsPlaying(); })) << "the resumed clip plays out";
    EXPECT_FALSE(s->IsPaused());

    // A play over a paused clip starts it afresh, and it plays out.
    s->Play();
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !s->IsPlaying(); }));

    // Stop ends a playing or a paused clip; resume does not bring it back.
    for (bool pauseFirst : {false, true}) {
        s->Play();
        if (pauseFirst) s->Pause();
        s->Stop();
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_FALSE(s->IsPaused());
        s->Resume();
        EXPECT_FALSE(s->IsPlaying());
    }
    // Disabling the source stops it.
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(SdlAudioTest, TheChannelsGrowWithTheVoicesAndEveryVoicePlaysAtOnce) {
    ASSERT_TRUE(audio.Open());
    const int first = audio.ChannelCount();
    std::vector<AudioOutput::Voice> voices;
    for (int i = 0; i < first * 3 + 1; ++i)
        voices.push_back(audio.OpenVoice());
    EXPECT_GE(audio.ChannelCount(), static_cast<int>(voices.size()));
    for (AudioOutput::Voice v : voices)
        audio.Play(v, AudioClip{"sounds/music_loop", 0.0f}, 0.5f);
    for (AudioOutput::Voice v : voices)
        EXPECT_EQ(audio.State(v), VoiceState::Playing) << "voice " << v;

    // A closed voice's number is given out again, and its channel is quiet until it plays.
    audio.CloseVoice(voices[2]);
    EXPECT_EQ(audio.OpenVoice(), voices[2]);
    EXPECT_EQ(audio.State(voices[2]), VoiceState::Stopped);
    EXPECT_THROW(audio.State(static_cast<AudioOutput::Voice>(voices.size()) + 5), std::logic_error);
}

// --- Without a device, and after it ---

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    const EnvVar none("SDL_AUDIODRIVER", "no-such-sound-card");
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.deviceOpen());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, LogType::Warning);
    EXPECT_EQ(logs[0].message, "no audio device; the game runs silent");
    EXPECT_FALSE(logs[0].detail.empty()) << "SDL's reason";

    // Clips are not even looked for; they last their durations on the engine clock.
    AudioOutput::Use(&audio);
    auto* s = Make("Source")->AddComponent<AudioSource>();
    s->clip = MakeAudioClip("sounds/not-there", 0.5f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Step(1);
    s->Pause();
    Step(4);
    s->Resume();
    EXPECT_TRUE(s->IsPlaying());
    Step(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio.ClipCount(), 0);
    EXPECT_EQ(audio.ChannelCount(), 0);
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SdlAudioTest, WithoutTheMixerLibraryTheGameRunsSilentAndSaysWhyOnce) {
    SdlAudio noMixer("libkolvar-no-such-mixer.so.0");
    EXPECT_FALSE(noMixer.Open());
    EXPECT_FALSE(noMixer.Open()) << "a second window run stays silent";
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, LogType::Warning);
    EXPECT_EQ(logs[0].message, "no sound library; the game runs silent");
    EXPECT_NE(logs[0].detail.find("libkolvar-no-such-mixer.so.0"), std::string::npos)
        << "the loader's reason names the library: " << logs[0].detail;

    // Its voices play silence for their clips' durations on the engine clock, as without a
    // device (driven here directly: the fixture's sources play on the fixture's output).
    const AudioOutput::Voice voice = noMixer.OpenVoice();
    noMixer.Play(voice, *MakeAudioClip("sounds/hit", 0.5f), 1);
    EXPECT_TRUE(noMixer.IsSilent(voice));
    Step(1);
    EXPECT_EQ(noMixer.State(voice), VoiceState::Playing);
    Step(1);
    EXPECT_EQ(noMixer.State(voice), VoiceState::Stopped);
    EXPECT_EQ(noMixer.ClipCount(), 0);
    EXPECT_EQ(noMixer.ChannelCount(), 0);
    noMixer.Close();
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SdlAudioTest, ClosingStopsEverythingAndTheVoicesStillAnswerUntilReopened) {
    ASSERT_TRUE(audio.Open());
    AudioOutput::Use(&audio);
    auto* s = Make("Source")->AddComponent<AudioSource>();
    s->clip = MakeAudioClip("sounds/music_loop", 6.4f);
    s->Play();
    audio.Close();
    EXPECT_FALSE(s->IsPlaying());
    s->Resume();
    s->SetVolume(0.5f);
    EXPECT_FALSE(s->IsPlaying());

    // Open again, the same voice plays its clip on the mixer once more.
    ASSERT_TRUE(audio.Open());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(audio.ClipCount(), 1) << "the clip was loaded anew";
}

// --- What reaches the device ---

// Plays a clip through the "disk" driver and returns the samples the device was given.
std::vector<int16_t> Heard(const std::string& clip, float volume) {
    const fs::path file = TempPath("kolvar-audio-disk.raw");
    fs::remove(file);
    {
        const EnvVar driver("SDL_AUDIODRIVER", "disk");
        const EnvVar out("SDL_DISKAUDIOFILE", file.string());
        SdlAudio audio;
        if (!audio.Open()) return {};
        const AudioOutput::Voice v = audio.OpenVoice();
        audio.Play(v, AudioClip{clip, 0.0f}, volume);
        if (audio.IsSilent(v)) return {};
        WaitUntil([&] { return audio.State(v) == VoiceState::Stopped; });
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a buffer past the end
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    fs::remove(file);
    return samples;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST_F(SdlAudioTest, TheDeviceHearsTheClipAtItsVolume) {
    const std::vector<int16_t> full = Heard("sounds/hit", 1.0f);
    const std::vector<int16_t> half = Heard("sounds/hit", 0.5f);
    const std::vector<int16_t> muted = Heard("sounds/hit", 0.0f);
    // The device runs at 44100 Hz in stereo: the 0.18 s hit is 15876 samples or more.
    ASSERT_GE(full.size(), 15876u);
    ASSERT_FALSE(half.empty());
    ASSERT_FALSE(muted.empty());
    EXPECT_GT(Peak(full), 16000) << "the hit is normalised near full scale";
    EXPECT_NEAR(Peak(half), Peak(full) / 2, Peak(full) / 10);
    EXPECT_EQ(Peak(muted), 0);
}

TEST_F(SdlAudioTest, ABusyBattleMixIsTurnedDownInsteadOfClipped) {
    // Eighty hits, as a crowded field gives them: ten at a time, a new ten every 20 ms.
    const fs::path file = TempPath("kolvar-audio-busy.raw");
    fs::remove(file);
    {
        const EnvVar driver("SDL_AUDIODRIVER", "disk");
        const EnvVar out("SDL_DISKAUDIOFILE", file.string());
        SdlAudio audio;
        ASSERT_TRUE(audio.Open());
        std::vector<AudioOutput::Voice> voices;
        for (int i = 0; i < 80; ++i)
            voices.push_back(audio.OpenVoice());
        for (int i = 0; i < 80; ++i) {
            audio.Play(voices[static_cast<size_t>(i)], AudioClip{"sounds/hit", 0.0f}, 1.0f);
            if (i % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        WaitUntil([&] {
            for (AudioOutput::Voice v : voices)
                if (audio.State(v) != VoiceState::Stopped) return false;
            return true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    fs::remove(file);
    ASSERT_GE(samples.size(), 15876u);
    const auto clipped = std::count_if(samples.begin(), samples.end(),
                                       [](int16_t x) { return x >= 32767 || x <= -32767; });
    EXPECT_EQ(clipped, 0) << "of " << samples.size() << " samples";
    EXPECT_GT(Peak(samples), 8000) << "the battle is still heard";
}

// --- The generated files ---

TEST(SoundFiles, AreMono22050HzOggAndTheMusicLoopsWithoutASeam) {
    for (const char* name :
         {"spawn", "hit", "death", "victory", "defeat", "music_loop", "menu_loop"}) {
        SCOPED_TRACE(name);
        const std::optional<SoundFileBytes> file = ReadSoundFile(std::string("sounds/") + name);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->file.substr(file->file.size() - 4), ".ogg");
        std::string why;
        const std::optional<PcmSound> sound = DecodeSound(file->bytes, why);
        ASSERT_TRUE(sound) << why;
        EXPECT_EQ(sound->rate, 22050);
        EXPECT_EQ(sound->channels, 1);
        const std::vector<int16_t>& s = sound->samples;
        ASSERT_GT(s.size(), 1u);
        // Where the clip ends and (for the loop) starts again, no step may stand out from the
        // steps within: a click there would be heard at every repeat.
        int largest = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::abs(int(s[i]) - int(s[i - 1])));
        if (std::string(name).ends_with("_loop")) {
            EXPECT_LE(std::abs(int(s.front()) - int(s.back())), largest / 4);
        } else {
            // Near silence: under 1 % of full scale, the lossy coding's ripple around the
            // silence the clips were made with.
            EXPECT_LE(std::abs(int(s.front())), 256) << "effects start from silence";
            EXPECT_LE(std::abs(int(s.back())), 256) << "effects end in silence";
        }
    }
}

// --- The window's sound ---

// Notes which output its sources play on, and plays a clip, once the window runs.
struct SoundProbe : ComponentBase<SoundProbe> {
    static inline AudioOutput* seen = nullptr;
    void OnStart() override {
        seen = &AudioOutput::Current();
        auto* s = gameObject()->AddComponent<AudioSource>();
        s->clip = MakeAudioClip("sounds/spawn", 0.32f);
        s->Play();
    }
};

TEST(WindowSound, TheWindowPlaysOnTheMixerWhileItRunsAndClosesItAfterTheQuit) {
    const EnvVar driver("SDL_AUDIODRIVER", "dummy");
    const fs::path home = TempPath("kolvar-audio-home");
    const EnvVar data("XDG_DATA_HOME", home.string());  // the per-user folder stays out of $HOME
    KolvarTest::LogCapture log;
    {
        Engine engine;
        engine.RegisterScene(
            "Sound", [](Scene& scene) { scene.CreateObject("Probe")->AddComponent<SoundProbe>(); });
        WindowOptions options;
        options.videoDriver = KolvarTest::WindowTestDriver();
        options.firstScene = "Sound";
        options.maxFrames = 3;
        SdlWindowRunner runner;
        SoundProbe::seen = nullptr;
        runner.RunWindow(engine, options);

        auto* mixer = dynamic_cast<SdlAudio*>(SoundProbe::seen);
        ASSERT_NE(mixer, nullptr) << "the sources played on the clock model";
        EXPECT_FALSE(mixer->deviceOpen()) << "the device closes when the run ends";
        EXPECT_EQ(dynamic_cast<SdlAudio*>(&AudioOutput::Current()), nullptr)
            << "after the run, new sources play on the clock model again";
        // The scene, with its source on the closed output, goes with the engine here.
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Info, "sound on the dummy audio driver"), 1);
    fs::remove_all(home);
}

// On a machine without a sound card the sound libraries SDL tries print their complaints (ALSA
// eight lines); the game's own warning is all the player sees. ALSA_CARD names a card no
// machine has, so ALSA fails here the way it does without any card.
TEST(WindowSound, WithoutASoundCardTheGameSaysSoInOneLineAndTheLibrariesKeepQuiet) {
    const fs::path home = TempPath("kolvar-audio-home-run");
    const std::string command =
        "env -u KOLVAR_QUIET_LOG SDL_VIDEODRIVER=" + KolvarTest::WindowTestDriver() +
        " SDL_AUDIODRIVER=alsa "
        "ALSA_CARD=kolvar-no-such-card XDG_DATA_HOME=" +
        home.string() + " " KOLVAR_KOLVAR_EXE " --frames 2 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    fs::remove_all(home);

    auto count = [&](const std::string& part) {
        int n = 0;
        for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("[warning] no audio device; the game runs silent"), 1) << output;
    EXPECT_EQ(count("[warning]"), 1) << output;
    EXPECT_EQ(count("ALSA lib"), 0) << output;
}

}  // namespace
