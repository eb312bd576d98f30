#pragma once
// SdlAudio: the window build's audio output on SDL_mixer. The mixer library is loaded when the
// device first opens (SdlAudioMixer), so a start without sound never maps it. Every voice is one
// mixer channel (the voice's number is the channel's), and the channel count grows with the voices.
// Clips are loaded by resource path ("sounds/hit" finds resources/sounds/hit.wav, or .ogg:
// SoundFile) on their first play and kept until the device closes; a missing or broken clip is
// logged once with its path. The mixing rules (silence, headroom) are the shared ones of VoiceMix.
//
// Silence stands in wherever there is no sound to play: a missing or broken clip, and every
// clip while no device is open (none opened yet, none on the machine, no mixer library, or
// closed), plays silently
// for its clip's duration on the engine clock, the way the headless model plays it. So sources
// see the same states with or without a sound card.
//
// Music goes through the same voices: the engine's audio seam has no separate music stream, and
// the game's music channel may play more than one clip at once, which SDL_mixer's single music
// stream could not.
//
// The object outlives the device: after Close every voice is stopped and still answers, so
// sources that live on after the window (the engine's last scene) stay safe.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMix.h"
#include "platform/sdl/SdlLibraries.h"

struct Mix_Chunk;

namespace Platform {

class SdlAudioMixer;

class SdlAudio : public AudioOutput {
  public:
    // Plays through the named mixer library ("": the platform's, SdlAudioMixer::DefaultLibrary).
    explicit SdlAudio(std::string mixerLibrary = "");
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Closes the device when it is still open.
    ~SdlAudio() override;

    // --- The device ---
    // Opens the audio device (SDL's driver choice, which SDL_AUDIODRIVER names); true when one
    // is open. Where none can be opened it logs one warning and stays a silent output; where
    // the mixer library is missing it says so once, and every later Open stays silent quietly.
    bool Open();
    // Stops every voice, frees the loaded clips and closes the device; voices stay open.
    void Close();
    // True while a device is open.
    bool deviceOpen() const { return device_; }

    // --- Voices ---
    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;

    // --- For tests and tools ---
    // Mixer channels allocated now (0 without a device).
    int ChannelCount() const;
    // True when the voice plays silence in place of its clip (missing clip or no device).
    bool IsSilent(Voice voice) const;
    // Clips looked up since the device opened, missing ones included.
    int ClipCount() const { return static_cast<int>(clips_.size()); }

  private:
    struct VoiceData {
        bool open = false;
        VoiceState state = VoiceState::Stopped;
        Mix_Chunk* chunk = nullptr;  // the sound on the voice's channel (nullptr: silence)
        float volume = 1;
        Silence silence;  // what plays while chunk is nullptr
    };

    VoiceData& At(Voice voice) { return voices_.At(voice); }
    const VoiceData& At(Voice voice) const { return voices_.At(voice); }
    // The loaded sound of a clip, loading it on first use (nullptr: missing or broken, logged).
    Mix_Chunk* Sound(const std::string& name);
    // Makes sure there is a mixer channel for every voice.
    void GrowChannels();
    // The mix's headroom (Headroom: the voices sounding, and starting, about to): run whenever a
    // voice starts, pauses, resumes, stops or changes its volume; a voice that ends by itself
    // leaves the others turned down until the next change: quieter for a moment, never clipped.
    void Balance(Voice starting = -1);
    // The state, with a clip that has played to its end counted as stopped.
    VoiceState Effective(const VoiceData& v, Voice voice) const;

    std::unique_ptr<SdlAudioMixer> mix_;  // the mixer's functions, loaded on the first Open
    bool mixerMissingSaid_ = false;
    std::optional<SdlLibraries> libraries_;  // SDL kept started while the device is open
    bool device_ = false;
    bool mixerStarted_ = false;
    VoiceSlots<VoiceData> voices_;
    std::map<std::string, Mix_Chunk*> clips_;  // by clip name; nullptr for missing or broken
};

}  // namespace Platform
