#pragma once
// SoundData: the sound data asset, the clips a screen offers to the play operations of
// ManagerAudio. Nothing in the game reads it; it is there for callers that want a clip.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace Kolvar {

struct SoundData {
    Platform::AudioClipRef backgroundMusic_1;
    Platform::AudioClipRef sound_1;
};

}  // namespace Kolvar
