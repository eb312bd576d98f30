/*
 * Reads a clip's file and, as a separate step, turns WAV bytes into samples. ReadSoundFile logs
 * its own failures, whether the lookup gave no path or the read threw IoError; DecodeWav logs
 * nothing and leaves the reason to its caller. DecodeWav walks the file chunk by chunk, remembers
 * what the format chunk says and returns at the first data chunk, so the format has to come
 * earlier. Chunks of other kinds are stepped over.
 */
#include "platform/audio/SoundFile.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {
namespace {

const char* const kSoundExtensions[] = {".wav", ".ogg", nullptr};
const char* const kAsNamed[] = {"", nullptr};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The little-endian number of bytes bytes at at (the caller checks the range).
uint32_t LittleEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Takes the last byte first, since it is the highest: the bytes 0x44 0xAC give 0xAC44, which
    // is 44100.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

constexpr uint32_t kPcm = 1, kExtensible = 0xFFFE;

}  // namespace

std::optional<SoundFileBytes> ReadSoundFile(const std::string& name) {
    const bool named = EndsWith(name, ".wav") || EndsWith(name, ".ogg");
    SoundFileBytes sound{Resources::Find(name, named ? kAsNamed : kSoundExtensions), {}};
    std::optional<std::string> bytes;
    try {
        // An empty path skips the read and leaves bytes unset, so it ends in the missing-sound
        // error below.
        if (!sound.file.empty()) bytes = Resources::ReadFile(sound.file);
    } catch (const IoError& e) {
        Log::Error("unreadable sound " + name, std::string(e.what()) + "; it plays as silence");
        return std::nullopt;
    }
    if (!bytes) {
        Log::Error("missing sound " + name,
                   "no such sound in " + Resources::Where() + "; it plays as silence");
        return std::nullopt;
    }
    sound.bytes = std::move(*bytes);
    return sound;
}

std::optional<PcmSound> DecodeWav(const std::string& b, std::string& why) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a WAVE file";
        return std::nullopt;
    }
    PcmSound sound;
    uint32_t format = 0, bits = 0;
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF header; each needs 8 bytes for its id and size, so a
    // shorter tail ends the walk.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = LittleEndian(b, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                why = "its format chunk is cut short";
                return std::nullopt;
            }
            format = LittleEndian(b, body, 2);
            sound.channels = static_cast<int>(LittleEndian(b, body + 2, 2));
            sound.rate = static_cast<int>(LittleEndian(b, body + 4, 4));
            bits = LittleEndian(b, body + 14, 2);
            // The extensible form names its encoding in the first two bytes of its sub-format.
            if (format == kExtensible && size >= 26 && body + 26 <= b.size())
                format = LittleEndian(b, body + 24, 2);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                why = "its samples come before their format";
                return std::nullopt;
            }
            if (format != kPcm) {
                why = "encoding " + std::to_string(format) + " (only PCM plays)";
                return std::nullopt;
            }
            if (bits != 8 && bits != 16) {
                why = std::to_string(bits) + "-bit samples (8 or 16 play)";
                return std::nullopt;
            }
            if (sound.channels != 1 && sound.channels != 2) {
                why = std::to_string(sound.channels) + " channels (1 or 2 play)";
                return std::nullopt;
            }
            // A stored rate of 2^31 or more turns negative as an int, so it is refused here along
            // with 0.
            if (sound.rate <= 0) {
                why = "a sample rate of " + std::to_string(sound.rate);
                return std::nullopt;
            }
            // The loop condition keeps body within the file, so this subtraction cannot wrap,
            // whatever size the chunk claims.
            if (size > b.size() - body) {
                why = "its samples are cut short (" + std::to_string(b.size() - body) + " of " +
                      std::to_string(size) + " bytes)";
                return std::nullopt;
            }
            // The checks above leave a divisor of 1, 2 or 4. Dividing first and then multiplying
            // by the channels keeps whole frames only: 10 bytes of 16-bit stereo give 10 / 4 = 2
            // frames, so 4 samples, and the last 2 bytes are dropped.
            const size_t width = bits / 8;
            const size_t count = size / (width * static_cast<size_t>(sound.channels)) *
                                 static_cast<size_t>(sound.channels);
            sound.samples.reserve(count);
            for (size_t k = 0; k < count; ++k) {
                const size_t i = body + k * width;
                // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                sound.samples.push_back(
                    bits == 8 ? static_cast<int16_t>(
                                    (static_cast<int>(LittleEndian(b, i, 1)) - 128) * 256)
                              : static_cast<int16_t>(LittleEndian(b, i, 2)));
            }
            if (sound.samples.empty()) {
                why = "it holds no samples";
                return std::nullopt;
            }
            return sound;
        }
        if (size > b.size() - body) break;  // a chunk past the end: nothing follows it
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 6.
        at = body + size + (size & 1);
    }
    why = haveFormat ? "it holds no samples" : "it has no format chunk";
    return std::nullopt;
}

}  // namespace Platform
