#pragma once
// SoundFile: the game's sound files. A clip's name is its resource path ("sounds/hit" finds
// resources/sounds/hit.wav, or .ogg; "sounds/hit.wav" names the file itself). ReadSoundFile
// finds and reads it, logging a missing or unreadable one as an error that says it plays as
// silence; DecodeSound turns a WAV or Ogg Vorbis file's bytes into 16-bit samples for outputs
// that take samples (OpenAL in the page).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct SoundFileBytes {
    std::string file;   // the resource path found
    std::string bytes;  // its contents
};

// The file of the clip named name; nullopt when there is none or it cannot be read (logged).
std::optional<SoundFileBytes> ReadSoundFile(const std::string& name);

// A sound as 16-bit samples, interleaved by channel.
struct PcmSound {
    int channels = 0;  // 1 or 2
    int rate = 0;      // samples a second, per channel
    std::vector<int16_t> samples;
};

// The samples of a RIFF WAVE file of 8- or 16-bit PCM in one or two channels; nullopt with the
// reason in why for anything else (another encoding, a damaged or cut-short file).
std::optional<PcmSound> DecodeWav(const std::string& bytes, std::string& why);

// The samples of an Ogg Vorbis file in one or two channels (stb_vorbis); nullopt with the
// reason in why for a damaged or cut-short one.
std::optional<PcmSound> DecodeOgg(const std::string& bytes, std::string& why);

// DecodeOgg for a file that starts as Ogg does ("OggS"), DecodeWav for any other.
std::optional<PcmSound> DecodeSound(const std::string& bytes, std::string& why);

}  // namespace Platform
