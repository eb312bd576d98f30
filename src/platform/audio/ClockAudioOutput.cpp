/*
 * Models playback by arithmetic on the engine clock. Play notes the start time, Pause turns it
 * into a position and Resume turns that back into a start time. A clip's end is never written to
 * the record: Effective works it out on each query, so a finished voice still has Playing stored.
 * Apart from OpenVoice, calls with a voice that is not open throw std::logic_error.
 */
#include "platform/audio/ClockAudioOutput.h"

#include <string>

#include "platform/engine/Time.h"

namespace Platform {

AudioOutput::Voice ClockAudioOutput::OpenVoice() {
    return voices_.Open();
}

void ClockAudioOutput::CloseVoice(Voice voice) {
    voices_.Close(voice);
}

VoiceState ClockAudioOutput::Effective(const VoiceData& v) const {
    // A 2 second clip started at clock 10 counts as stopped from clock 12 on; one of zero length
    // is finished at once.
    if (v.state == VoiceState::Playing && Time::Clock() - v.start >= v.duration)
        return VoiceState::Stopped;
    return v.state;
}

void ClockAudioOutput::Play(Voice voice, const AudioClip& clip, float volume) {
    VoiceData& v = At(voice);
    v.state = VoiceState::Playing;
    v.duration = static_cast<double>(clip.duration);
    v.start = Time::Clock();
    v.position = 0;
    v.volume = volume;
    v.clip = clip.name;
}

void ClockAudioOutput::Pause(Voice voice) {
    VoiceData& v = At(voice);
    // Tests the effective state, so a clip that has run out cannot become a paused one that Resume
    // would revive.
    if (Effective(v) != VoiceState::Playing) return;
    v.position = Time::Clock() - v.start;
    v.state = VoiceState::Paused;
}

void ClockAudioOutput::Resume(Voice voice) {
    VoiceData& v = At(voice);
    if (v.state != VoiceState::Paused) return;
    // Shifts the start past the time held: paused at 3 seconds and resumed at clock 20, the start
    // becomes 17.
    v.start = Time::Clock() - v.position;
    v.state = VoiceState::Playing;
}

void ClockAudioOutput::Stop(Voice voice) {
    VoiceData& v = At(voice);
    v.state = VoiceState::Stopped;
    v.position = 0;
}

void ClockAudioOutput::SetVolume(Voice voice, float volume) {
    At(voice).volume = volume;
}

VoiceState ClockAudioOutput::State(Voice voice) const {
    return Effective(At(voice));
}

double ClockAudioOutput::Position(Voice voice) const {
    const VoiceData& v = At(voice);
    switch (Effective(v)) {
        case VoiceState::Playing:
            return Time::Clock() - v.start;
        case VoiceState::Paused:
            return v.position;
        case VoiceState::Stopped:
            break;
    }
    return 0;
}

float ClockAudioOutput::Volume(Voice voice) const {
    return At(voice).volume;
}

int ClockAudioOutput::OpenCount() const {
    int n = 0;
    for (const auto& v : voices_)
        n += v.open;
    return n;
}

}  // namespace Platform
