#include "platform/sdl/PngEncoding.h"

#include <libdeflate.h>

#include <memory>
#include <stdexcept>

namespace Platform {

namespace {

// The compression level: libdeflate's 4 packs a 1920 x 1080 battle picture in about 14 ms
// (6: 18 ms, 4 % smaller; 1: 9 ms, 19 % larger), into a file smaller than SDL_image's.
constexpr int kLevel = 4;
// Every row unfiltered: the game's pictures (flat art, gradients drawn in steps, text) compress
// better without a filter than with Up, Sub or Paeth, and the rows are plain copies.
constexpr unsigned char kFilterNone = 0;

void Put32(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char type[4], const unsigned char* data, size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.append(type, 4);
    if (size) out.append(reinterpret_cast<const char*>(data), size);
    const uint32_t crc = libdeflate_crc32(0, out.data() + typeAt, size + 4);
    Put32(out, crc);
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::string EncodePngRgb(const uint32_t* pixels, int width, int height, size_t stride) {
    // PNG sizes are 31-bit; the raw rows must fit in memory's sizes as well.
    if (width <= 0 || height <= 0 || static_cast<size_t>(width) > stride || width > (1 << 24) ||
        height > (1 << 24))
        throw std::invalid_argument("a PNG cannot hold a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);

    // The filtered rows: a filter byte, then red, green and blue of every pixel.
    // Both buffers are written before they are read: no time spent clearing them.
    const size_t row = 1 + 3 * w, rawSize = row * h;
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize);
    for (size_t y = 0; y < h; ++y) {
        unsigned char* out = raw.get() + y * row;
        const uint32_t* in = pixels + y * stride;
        *out++ = kFilterNone;
        for (size_t x = 0; x < w; ++x, out += 3) {
            const uint32_t p = in[x];
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
        }
    }

    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor) throw std::runtime_error("cannot make a compressor for the PNG picture");
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    const auto packed = std::make_unique_for_overwrite<unsigned char[]>(bound);
    const size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), raw.get(), rawSize, packed.get(), bound);
    if (packedSize == 0) throw std::runtime_error("the PNG picture did not compress");

    std::string file("\x89PNG\r\n\x1a\n", 8);
    file.reserve(8 + 25 + 12 + packedSize + 12);
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // colour type: RGB
    // compression, filter method and interlace: 0 (deflate, adaptive filter set, none)
    PutChunk(file, "IHDR", header, sizeof header);
    PutChunk(file, "IDAT", packed.get(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace Platform
