/*
 * Passes playback calls to a single voice, opened by the first Play that has a clip and closed by
 * the destructor. While output_ is null, State answers Stopped, and Pause, Resume and Stop do
 * nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Platform {

AudioSource::~AudioSource() {
    if (output_) output_->CloseVoice(voice_);
}

// Binds to an output once: a later AudioOutput::Use does not move this source, so voice_ stays
// paired with the output that opened it.
AudioOutput::Voice AudioSource::EnsureVoice() {
    if (!output_) {
        output_ = &AudioOutput::Current();
        voice_ = output_->OpenVoice();
    }
    return voice_;
}

VoiceState AudioSource::State() const {
    return output_ ? output_->State(voice_) : VoiceState::Stopped;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("an audio source has no clip to play",
                     gameObject() ? "on " + gameObject()->Path() : std::string());
        return;
    }
    const AudioOutput::Voice voice = EnsureVoice();
    output_->Play(voice, *clip, volume_);
}

void AudioSource::Pause() {
    if (output_) output_->Pause(voice_);
}

void AudioSource::Resume() {
    if (output_) output_->Resume(voice_);
}

void AudioSource::Stop() {
    if (output_) output_->Stop(voice_);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because clamp would let it through. The volume is kept even without a
    // voice, for the next Play.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->SetVolume(voice_, volume_);
}

}  // namespace Platform
