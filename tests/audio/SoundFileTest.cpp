// The sound files as outputs that take samples read them: the game's own clips decode whole,
// 8-bit and stereo PCM come out as 16-bit samples, and every file that is not PCM WAVE, or is
// cut short, is refused with a reason instead of playing noise.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/SoundFile.h"

using namespace Platform;

namespace {

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A WAVE file: a format chunk (encoding, channels, rate, bits) and a data chunk whose declared
// size may differ from the bytes given.
std::string Wave(uint32_t encoding, uint32_t channels, uint32_t rate, uint32_t bits,
                 const std::string& data, uint32_t declared) {
    const std::string fmt = Le(encoding, 2) + Le(channels, 2) + Le(rate, 4) +
                            Le(rate * channels * bits / 8, 4) + Le(channels * bits / 8, 2) +
                            Le(bits, 2);
    const std::string body =
        "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "data" + Le(declared, 4) + data;
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

std::string Wave(uint32_t encoding, uint32_t channels, uint32_t rate, uint32_t bits,
                 const std::string& data) {
    return Wave(encoding, channels, rate, bits, data, static_cast<uint32_t>(data.size()));
}

TEST(SoundFile, TheGamesClipsAreOggAndDecodeWhole) {
    for (const char* name : {"sounds/spawn", "sounds/hit", "sounds/music_loop"}) {
        SCOPED_TRACE(name);
        const auto file = ReadSoundFile(name);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->file.substr(file->file.size() - 4), ".ogg");
        std::string why;
        const auto sound = DecodeSound(file->bytes, why);
        ASSERT_TRUE(sound) << why;
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->rate, 22050);
        EXPECT_GT(sound->samples.size(), 22050u / 10) << "a tenth of a second at least";
    }
}

TEST(SoundFile, ADamagedOggIsRefusedWithAReason) {
    const auto file = ReadSoundFile("sounds/hit");
    ASSERT_TRUE(file);
    for (const std::string& bytes :
         {file->bytes.substr(0, 60), std::string("OggS") + std::string(200, '\x07'),
          std::string("OggS")}) {
        std::string why;
        EXPECT_FALSE(DecodeSound(bytes, why));
        EXPECT_NE(why.find("Ogg Vorbis"), std::string::npos) << why;
    }
}

TEST(SoundFile, SamplesComeOutAs16BitInterleaved) {
    std::string why;
    // 8-bit PCM is unsigned around 128.
    const auto eight = DecodeWav(Wave(1, 1, 8000, 8, std::string("\x80\xFF\x00", 3)), why);
    ASSERT_TRUE(eight) << why;
    EXPECT_EQ(eight->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
    // Stereo keeps its channels' order; a half frame at the end is left out.
    const auto stereo = DecodeWav(Wave(1, 2, 44100, 16, Le(1, 2) + Le(0xFFFF, 2) + Le(7, 2)), why);
    ASSERT_TRUE(stereo) << why;
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->rate, 44100);
    EXPECT_EQ(stereo->samples, (std::vector<int16_t>{1, -1}));
}

TEST(SoundFile, WhatCannotPlayIsRefusedWithItsReason) {
    const std::string two = Le(1, 2) + Le(2, 2);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    for (const Case& c : {
             Case{"text", "RIFF, but not a sound", "not a WAVE file"},
             Case{"nothing", "", "not a WAVE file"},
             Case{"floating point", Wave(3, 1, 22050, 32, two + two), "encoding 3"},
             Case{"24-bit", Wave(1, 1, 22050, 24, two + two), "24-bit samples"},
             Case{"six channels", Wave(1, 6, 22050, 16, two), "6 channels"},
             Case{"no rate", Wave(1, 1, 0, 16, two), "sample rate of 0"},
             Case{"cut short", Wave(1, 1, 22050, 16, two, 4000), "cut short (4 of 4000 bytes)"},
             Case{"no samples", Wave(1, 1, 22050, 16, ""), "no samples"},
             Case{"no format", "RIFF" + Le(4, 4) + "WAVE", "no format chunk"},
         }) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(DecodeWav(c.bytes, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
