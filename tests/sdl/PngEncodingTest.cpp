// Screenshots as PNG files: opaque RGB, decoded by SDL_image (libpng) to the very pixels drawn,
// at any width (rows of 1 to 3 bytes past a word) and for pictures drawn with stray alpha.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/PngEncoding.h"
#include "platform/sdl/SdlLibraries.h"

using namespace Platform;

namespace {

// The PNG bytes decoded, as 0xRRGGBB of every pixel, row by row.
std::vector<uint32_t> Decoded(const std::string& png, int& width, int& height) {
    SdlLibraries libraries(false);
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = SdlPictures::Load(rw);
    if (!loaded) throw std::runtime_error(std::string("not a readable PNG: ") + SDL_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    width = argb->w;
    height = argb->h;
    std::vector<uint32_t> out;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                            y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            EXPECT_EQ(row[x] >> 24, 0xFFu) << "every pixel is opaque";
            out.push_back(row[x] & 0xFFFFFFu);
        }
    }
    SDL_FreeSurface(argb);
    return out;
}

TEST(PngEncoding, DecodesToTheDrawnColoursAtAnyWidthWithoutItsAlpha) {
    for (const int width : {1, 2, 3, 5, 64, 333}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 7, stride = width + 3;  // rows apart by more than their width
        std::vector<uint32_t> pixels(static_cast<size_t>(stride) * height, 0xDEADBEEFu);
        std::vector<uint32_t> expected;
        uint32_t v = 12345;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                v = v * 1664525u + 1013904223u;
                // Runs of one colour and noise, and alpha that is not 255 (blending leaves it).
                const uint32_t rgb = x % 9 < 4 ? 0x1B2430u : v >> 8;
                pixels[static_cast<size_t>(y * stride + x)] = (x % 5 ? 0xFD000000u : 0u) | rgb;
                expected.push_back(rgb);
            }
        const std::string png = EncodePngRgb(pixels.data(), width, height, stride);
        int w = 0, h = 0;
        const std::vector<uint32_t> got = Decoded(png, w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        EXPECT_EQ(got, expected);
    }
}

TEST(PngEncoding, RefusesSizesAPngCannotHold) {
    const uint32_t pixel = 0;
    EXPECT_THROW(EncodePngRgb(&pixel, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(EncodePngRgb(&pixel, 1, -1, 1), std::invalid_argument);
    EXPECT_THROW(EncodePngRgb(&pixel, 2, 1, 1), std::invalid_argument) << "rows overlap";
}

}  // namespace
