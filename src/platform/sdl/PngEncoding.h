#pragma once
// PNG encoding of an opaque picture: 8-bit RGB (a screen's pictures carry no transparency, so
// the alpha channel is dropped), every row with the same fixed filter, compressed in one call
// to libdeflate. Screenshots take tens of milliseconds instead of the hundred or more of a
// general encoder trying every filter on every row, and the files are no larger. Internal to
// the SDL backend (it has no SDL type).

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The PNG file of a width x height picture of 0xAARRGGBB pixels, rows stride pixels apart.
// Throws std::invalid_argument for a size PNG cannot hold, std::runtime_error when the
// compressor cannot be made.
std::string EncodePngRgb(const uint32_t* pixels, int width, int height, size_t stride);

}  // namespace Platform
