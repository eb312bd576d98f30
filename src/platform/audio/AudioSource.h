#pragma once
// AudioSource: plays one clip at a time on a voice of the audio output in use. Play starts the
// clip from its beginning, once; Pause holds it, Resume continues it, Stop ends it. A finished,
// stopped or paused source is not playing. The volume (0 to 1) applies at once and stays through
// later plays. Disabling the source stops it. A copy gets the clip and the volume, not the
// playback.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {

class AudioSource : public ComponentBase<AudioSource> {
  public:
    AudioClipRef clip;  // the clip the next Play starts

    AudioSource() = default;
    // A copy has the clip and the volume; it opens a voice of its own.
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    // --- Playback ---
    // Starts clip from its beginning (a source without a clip logs a warning and stays as it is).
    void Play();
    // Holds a playing clip at its position.
    void Pause();
    // Continues a paused clip; a source that is not paused is unaffected.
    void Resume();
    // Ends playback.
    void Stop();
    // True while a clip plays: not stopped, finished or paused.
    bool IsPlaying() const { return State() == VoiceState::Playing; }
    // True while a clip is held by Pause.
    bool IsPaused() const { return State() == VoiceState::Paused; }

    // --- Volume ---
    float volume() const { return volume_; }
    // Sets the volume, clamped to 0 to 1, at once.
    void SetVolume(float volume);

    void OnDisable() override { Stop(); }

  private:
    VoiceState State() const;
    AudioOutput::Voice EnsureVoice();

    float volume_ = 1;
    // A copy opens a voice of its own.
    Transient<AudioOutput*> output_ = nullptr;  // where the voice is open (nullptr: none yet)
    Transient<AudioOutput::Voice> voice_ = -1;
};

}  // namespace Platform
