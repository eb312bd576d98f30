#pragma once
// AudioClip: a sound by name with its length. The name is the resource path the window build's
// mixer loads the sound from ("audio/music_1"); the duration is what the headless model plays.

#include <memory>
#include <string>

namespace Platform {

struct AudioClip {
    std::string name;    // resource path without extension
    float duration = 0;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Makes a shared clip.
inline AudioClipRef MakeAudioClip(std::string name, float duration) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), duration});
}

}  // namespace Platform
