#pragma once
// VoiceMix: the mixing rules every sounding output keeps, whatever makes its sound (SDL_mixer on
// the desktop, OpenAL in the browser):
// - voices are numbered from 0; a closed voice's number is given out again (VoiceSlots);
// - wherever there is no sound to play (a missing or broken clip, or no device), the voice plays
//   silence for its clip's duration on the engine clock, as the headless model does (Silence);
// - the mix keeps its headroom: when the volumes of the voices sounding add up to more than 1,
//   every voice is turned down by the same factor, so their sum never passes full scale
//   (Headroom).

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace Platform {

// A volume of 0 to 1, clamped (NaN is silence).
inline float ClampedVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// The open voices of an output. Data is the output's own record of a voice; it has a member
// `bool open`.
template <class Data>
class VoiceSlots {
  public:
    // Opens the first closed voice (or a new one) with a fresh record.
    AudioOutput::Voice Open() {
        auto free =
            std::find_if(slots_.begin(), slots_.end(), [](const Data& d) { return !d.open; });
        if (free == slots_.end()) free = slots_.insert(slots_.end(), Data{});
        *free = Data{};
        free->open = true;
        return static_cast<AudioOutput::Voice>(free - slots_.begin());
    }
    // Closes an open voice; its record is cleared.
    void Close(AudioOutput::Voice voice) { At(voice) = Data{}; }

    // The record of an open voice; std::logic_error for any other number.
    Data& At(AudioOutput::Voice voice) { return const_cast<Data&>(std::as_const(*this).At(voice)); }
    const Data& At(AudioOutput::Voice voice) const {
        if (voice < 0 || static_cast<size_t>(voice) >= slots_.size() ||
            !slots_[static_cast<size_t>(voice)].open)
            throw std::logic_error("audio voice " + std::to_string(voice) + " is not open");
        return slots_[static_cast<size_t>(voice)];
    }

    // Every record, open or not, by voice number.
    size_t size() const { return slots_.size(); }
    Data& operator[](size_t i) { return slots_[i]; }
    const Data& operator[](size_t i) const { return slots_[i]; }
    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

  private:
    std::vector<Data> slots_;
};

// Silence in place of a clip: it lasts the clip's duration on the engine clock (Time::Clock)
// and pauses like a sound.
class Silence {
  public:
    // Starts from the beginning, lasting duration seconds.
    void Start(double duration);
    // Holds the position (a playing silence).
    void Hold();
    // Continues from the held position.
    void Continue();
    // True when a playing silence has lasted its duration.
    bool Over() const;
    // Seconds a playing silence has lasted.
    double Played() const;

  private:
    double start_ = 0;     // clock at which the silence began (while playing)
    double position_ = 0;  // seconds played (while held)
    double duration_ = 0;
};

// The gain that keeps a mix's headroom: Add the volume of every voice that sounds (or is about
// to), then every voice is played at its volume times Gain().
class Headroom {
  public:
    void Add(float volume) { sum_ += ClampedVolume(volume); }
    // 1 while the volumes add up to 1 or less; else 1 / their sum.
    float Gain() const { return sum_ > 1 ? 1 / sum_ : 1; }

  private:
    float sum_ = 0;
};

}  // namespace Platform
