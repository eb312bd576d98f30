#pragma once
// AudioOutput: the seam between audio sources and whatever makes the sound. Each source plays
// on a voice of the output in use; the output alone knows whether a voice still plays, so a
// clip "finishes" when the output says so. The headless build uses ClockAudioOutput (clips last
// their duration on the engine clock); the window build installs its mixer with Use.
//
// The contract every output keeps (the tests of ClockAudioOutput pin it):
// - a new voice is stopped; Play starts a clip from its beginning, once, at the given volume;
// - Pause holds a playing voice at its position (nothing else pauses); Resume continues a
//   paused voice (nothing else resumes); Stop ends playback, paused or not;
// - a voice whose clip has played to its end is stopped.

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace Platform {

enum class VoiceState { Stopped, Playing, Paused };

class AudioOutput {
  public:
    using Voice = int32_t;

    virtual ~AudioOutput() = default;

    // --- Voices ---
    // Opens a new voice, stopped.
    virtual Voice OpenVoice() = 0;
    // Closes a voice; its sound ends and the id may be given out again.
    virtual void CloseVoice(Voice voice) = 0;

    // --- Playback ---
    // Plays clip from its beginning at volume (0 to 1), once.
    virtual void Play(Voice voice, const AudioClip& clip, float volume) = 0;
    // Holds a playing voice at its position.
    virtual void Pause(Voice voice) = 0;
    // Continues a paused voice from where it was held.
    virtual void Resume(Voice voice) = 0;
    // Ends the voice's playback.
    virtual void Stop(Voice voice) = 0;
    // Sets the voice's volume (0 to 1) at once, playing or not.
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Stopped (never played, stopped or finished), Playing or Paused.
    virtual VoiceState State(Voice voice) const = 0;

    // --- The output in use ---
    // The output sources open their voices on: the clock model unless a backend set one.
    static AudioOutput& Current();
    // Backend use: plays through output from now on (nullptr: the clock model again). Set it
    // before any source plays; it must outlive every source.
    static void Use(AudioOutput* output);
};

}  // namespace Platform
