/*
 * Hands out the installed output, or one shared clock model while none is set; the installed
 * pointer is not owned here.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/ClockAudioOutput.h"

namespace Platform {

// --- The output in use ---

namespace {
AudioOutput* g_output = nullptr;
}

AudioOutput& AudioOutput::Current() {
    static ClockAudioOutput clock;
    return g_output ? *g_output : clock;
}

void AudioOutput::Use(AudioOutput* output) {
    g_output = output;
}

}  // namespace Platform
