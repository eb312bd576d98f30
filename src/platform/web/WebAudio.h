#pragma once
// WebAudio: the page's audio output on the browser's OpenAL (emscripten's, over Web Audio).
// Every voice is one OpenAL source; clips are read from the packed resources (SoundFile), decoded
// to 16-bit samples on their first play and kept as buffers; a missing or broken clip is logged
// once with its path and plays as silence. The mixing rules are the desktop's (VoiceMix): voices
// without a sound play silence on the engine clock, and a busy mix is turned down, not clipped.
//
// Browsers let a page start its sound only after the player has tapped, clicked or pressed a
// key, so the device (and with it the page's AudioContext) opens on the first of those and not
// before. The page also downloads the sound files after the game's first frame (they are not
// needed to draw it). Until both have happened every clip plays silence on the engine clock;
// then a clip still playing (the home screen's music) starts sounding from where its silence
// has got to. While the page is hidden the device is paused (every sound holds where it is) and
// it continues when the page shows.
//
// The page reads Module.audio.state (the AudioContext's state, "none" before the first tap) and
// Module.audio.soundsStarted (clips started on the device); both are read-only. It sets
// Module.soundsPending while the sound files are on their way.

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMix.h"

namespace Platform {

class WebAudio : public AudioOutput {
  public:
    // Silent until the page's first tap, click or key (StartOnFirstGesture).
    WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio() override;

    // --- The device ---
    // Opens the device at the page's first tap, click or key.
    void StartOnFirstGesture();
    // Opens the device now (inside a gesture's handler, or the browser holds it); true when it
    // is open. Where none can be opened it logs one warning and stays silent.
    bool Open();
    // Holds every sound while the page is hidden (true) and continues them when it shows.
    void SetHidden(bool hidden);
    bool deviceOpen() const { return context_ != nullptr; }
    // Once a frame: starts the clips that played silence for want of the device or the sound
    // files, once both are there.
    void Update();

    // --- Voices ---
    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;

  private:
    struct VoiceData {
        bool open = false;
        VoiceState state = VoiceState::Stopped;
        unsigned source = 0;  // the voice's OpenAL source (0: none yet)
        unsigned sound = 0;   // the buffer it plays (0: silence)
        float volume = 1;
        Silence silence;   // what plays while sound is 0
        std::string late;  // the clip that silence stands in for until it can sound
    };

    // The buffer of a clip, made on first use (0: missing or broken, logged).
    unsigned Sound(const std::string& name);
    // The voices' gains under the mix's headroom (Headroom: the voices sounding, and starting,
    // about to); run whenever a voice starts, pauses, resumes, stops or changes its volume.
    void Balance(Voice starting = -1);
    VoiceState Effective(const VoiceData& v) const;
    void Halt(VoiceData& v);
    // The device is open and the page has its sound files.
    bool Ready();
    // Gives v a source for its sound; false (logged) when OpenAL has none.
    bool EnsureSource(VoiceData& v, const std::string& clip);
    void StartLate();

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool hidden_ = false;
    bool listening_ = false;
    bool tried_ = false;     // Open was called: a device that would not open is not asked again
    bool soundsIn_ = false;  // the page has written its sound files
    bool anyLate_ = false;   // a voice may have a late clip
    VoiceSlots<VoiceData> voices_;
    std::map<std::string, unsigned> clips_;  // by clip name; 0 for missing or broken
    uint32_t soundsStarted_ = 0;             // read by the page
};

}  // namespace Platform
