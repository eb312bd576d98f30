#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/audio/SoundFile.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudioMixer.h"

namespace Platform {
namespace {

// The device's format: CD-rate stereo; the game's mono 22050 Hz clips are converted on load.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency

// A volume of 0 to 1 as the mixer's 0 to MIX_MAX_VOLUME. Under a gain below 1 it rounds down,
// so that the turned-down voices never add up past full scale.
int MixerVolume(float volume, float gain = 1) {
    if (gain >= 1) return static_cast<int>(std::lround(ClampedVolume(volume) * MIX_MAX_VOLUME));
    return static_cast<int>(std::floor(ClampedVolume(volume) * gain * MIX_MAX_VOLUME));
}

// Keeps standard error quiet while it lives. The sound libraries SDL probes for a device print
// their own complaints there when the machine has no sound card (ALSA: eight lines of it); the
// game says what matters in its one line, with SDL's reason. Where the descriptor cannot be
// moved aside, the chatter simply stays.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) quiet_ = dup2(null, STDERR_FILENO) >= 0;
        if (null >= 0) close(null);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        std::fflush(stderr);
        if (quiet_) dup2(saved_, STDERR_FILENO);
        if (saved_ >= 0) close(saved_);
    }

  private:
    int saved_ = -1;
    bool quiet_ = false;
};

}  // namespace

SdlAudio::SdlAudio(std::string mixerLibrary)
    : mix_(std::make_unique<SdlAudioMixer>(std::move(mixerLibrary))) {}

SdlAudio::~SdlAudio() {
    Close();
}

// --- The device ---

bool SdlAudio::Open() {
    if (device_) return true;
    // The mixer library is loaded on the first Open; without it the game runs silent, said once.
    if (!mix_->Load()) {
        if (!mixerMissingSaid_)
            Log::Warning("no sound library; the game runs silent", mix_->failure());
        mixerMissingSaid_ = true;
        return false;
    }
    auto silent = [this](const std::string& why) {
        Log::Warning("no audio device; the game runs silent", why);
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        libraries_.reset();
        return false;
    };
    try {
        libraries_.emplace(false);
    } catch (const std::runtime_error& e) {
        return silent(e.what());
    }
    // The device, with the sound libraries' own complaints kept off standard error.
    std::string failure;
    bool opened = false;
    {
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            failure = SDL_GetError();
        else if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) !=
                 0)
            failure = Mix_GetError();
        else
            opened = true;
    }
    if (!opened) return silent(failure);
    // OGG support is optional: an OGG clip the mixer cannot read is reported when it is loaded.
    mix_->Init(MIX_INIT_OGG);
    // The mixer marks a paused channel with the tick count of the pause, so a pause in SDL's
    // first millisecond (tick 0) would not hold; SDL's clock starts with it, so wait it out.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    device_ = true;

    // Voices opened while silent get their channels now, at their volumes.
    GrowChannels();
    Balance();

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mix_->QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("sound on the " + std::string(driver ? driver : "unknown") + " audio driver",
              std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    return true;
}

void SdlAudio::Close() {
    if (!device_) return;
    mix_->HaltChannel(-1);
    for (VoiceData& v : voices_) {
        v.state = VoiceState::Stopped;
        v.chunk = nullptr;
    }
    for (auto& [name, chunk] : clips_)
        if (chunk) mix_->FreeChunk(chunk);
    clips_.clear();
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    libraries_.reset();
    device_ = false;
}

void SdlAudio::GrowChannels() {
    if (!device_) return;
    const int needed = static_cast<int>(voices_.size());
    const int have = mix_->AllocateChannels(-1);
    if (needed > have) mix_->AllocateChannels(std::max(needed, 2 * have));
}

int SdlAudio::ChannelCount() const {
    return device_ ? mix_->AllocateChannels(-1) : 0;
}

// --- Clips ---

Mix_Chunk* SdlAudio::Sound(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // The entry is made first, so a clip that fails is reported once.
    Mix_Chunk*& chunk = clips_[name];
    const std::optional<SoundFileBytes> sound = ReadSoundFile(name);
    if (!sound) return nullptr;
    // The mixer decodes the whole clip, so the bytes are not needed afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
    chunk = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        Log::Error("broken sound " + name,
                   sound->file + ": " + Mix_GetError() + "; it plays as silence");
    return chunk;
}

// --- Voices ---

AudioOutput::Voice SdlAudio::OpenVoice() {
    const Voice voice = voices_.Open();
    GrowChannels();
    if (device_) mix_->Volume(voice, MixerVolume(1));
    return voice;
}

void SdlAudio::CloseVoice(Voice voice) {
    At(voice);
    if (device_) mix_->HaltChannel(voice);
    voices_.Close(voice);
}

// --- Playback ---

void SdlAudio::Play(Voice voice, const AudioClip& clip, float volume) {
    VoiceData& v = At(voice);
    v.volume = volume;
    v.chunk = nullptr;
    if (device_) {
        mix_->HaltChannel(voice);
        v.chunk = Sound(clip.name);
    }
    if (v.chunk) {
        Balance(voice);
        if (mix_->PlayChannel(voice, v.chunk, 0) < 0) {
            Log::Error("cannot play sound " + clip.name, Mix_GetError());
            v.chunk = nullptr;
        }
    }
    if (!v.chunk) v.silence.Start(static_cast<double>(clip.duration));
    v.state = VoiceState::Playing;
}

void SdlAudio::Balance(Voice starting) {
    if (!device_) return;
    Headroom headroom;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const VoiceData& v = voices_[i];
        const Voice voice = static_cast<Voice>(i);
        if (v.open && v.chunk && (voice == starting || Effective(v, voice) == VoiceState::Playing))
            headroom.Add(v.volume);
    }
    const float gain = headroom.Gain();
    // All at once, between two of the mixer's buffers.
    SDL_LockAudio();
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].open)
            mix_->Volume(static_cast<int>(i), MixerVolume(voices_[i].volume, gain));
    SDL_UnlockAudio();
}

VoiceState SdlAudio::Effective(const VoiceData& v, Voice voice) const {
    if (v.state != VoiceState::Playing) return v.state;
    const bool ended = v.chunk ? mix_->Playing(voice) == 0 : v.silence.Over();
    return ended ? VoiceState::Stopped : VoiceState::Playing;
}

void SdlAudio::Pause(Voice voice) {
    VoiceData& v = At(voice);
    if (Effective(v, voice) != VoiceState::Playing) return;
    if (v.chunk)
        mix_->Pause(voice);
    else
        v.silence.Hold();
    v.state = VoiceState::Paused;
    if (v.chunk) Balance();
}

void SdlAudio::Resume(Voice voice) {
    VoiceData& v = At(voice);
    if (v.state != VoiceState::Paused) return;
    if (v.chunk) {
        Balance(voice);
        mix_->Resume(voice);
    } else {
        v.silence.Continue();
    }
    v.state = VoiceState::Playing;
}

void SdlAudio::Stop(Voice voice) {
    VoiceData& v = At(voice);
    if (v.chunk) mix_->HaltChannel(voice);
    v.state = VoiceState::Stopped;
    if (v.chunk) Balance();
}

void SdlAudio::SetVolume(Voice voice, float volume) {
    At(voice).volume = volume;
    Balance();
}

VoiceState SdlAudio::State(Voice voice) const {
    return Effective(At(voice), voice);
}

bool SdlAudio::IsSilent(Voice voice) const {
    return At(voice).chunk == nullptr;
}

}  // namespace Platform
