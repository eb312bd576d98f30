#pragma once
// ClockAudioOutput: the headless audio output. It makes no sound; a voice plays for its clip's
// duration on the engine clock (Time::Clock), so finished and paused states follow the frames a
// test steps.

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMix.h"

namespace Platform {

class ClockAudioOutput : public AudioOutput {
  public:
    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;

    // --- For tests and tools ---
    // Seconds of the clip played so far (0 when stopped).
    double Position(Voice voice) const;
    float Volume(Voice voice) const;
    // Voices open now.
    int OpenCount() const;

  private:
    struct VoiceData {
        bool open = false;
        VoiceState state = VoiceState::Stopped;
        double duration = 0;
        double start = 0;     // clock at which the clip's beginning played (while playing)
        double position = 0;  // seconds played (while paused)
        float volume = 1;
        std::string clip;
    };
    VoiceData& At(Voice voice) { return voices_.At(voice); }
    const VoiceData& At(Voice voice) const { return voices_.At(voice); }
    // The state with a finished clip counted as stopped.
    VoiceState Effective(const VoiceData& v) const;

    VoiceSlots<VoiceData> voices_;
};

}  // namespace Platform
