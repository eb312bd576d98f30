// Ogg Vorbis files as 16-bit samples, with stb_vorbis (Debian's libstb-dev; the decoder is
// compiled here, in this file only, with its header as a system header).
#include <cstdlib>
#include <memory>

#include "platform/audio/SoundFile.h"

#include <stb_vorbis.h>

namespace Platform {

std::optional<PcmSound> DecodeOgg(const std::string& bytes, std::string& why) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &rate, &samples);
    const std::unique_ptr<short, decltype(&std::free)> owned(samples, &std::free);
    if (frames < 0 || !samples) {
        why = "not an Ogg Vorbis file, or a damaged one";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        why = "an Ogg Vorbis file of " + std::to_string(channels) + " channels at " +
              std::to_string(rate) + " Hz (one or two channels are played)";
        return std::nullopt;
    }
    PcmSound sound{channels, rate, {}};
    sound.samples.assign(samples,
                         samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return sound;
}

std::optional<PcmSound> DecodeSound(const std::string& bytes, std::string& why) {
    return bytes.compare(0, 4, "OggS") == 0 ? DecodeOgg(bytes, why) : DecodeWav(bytes, why);
}

}  // namespace Platform
