#include "platform/sdl/SurfaceBlits.h"

#include <algorithm>

#include "platform/sdl/SurfaceSpans.h"

namespace Platform {

// Sections: rectangles, pictures.

// ---- Rectangles --------------------------------------------------------------------------------

namespace {

// One row of a see-through rectangle: each channel the premultiplied colour (over) plus what
// is there times keep / 255, truncated, in 16 bits (which the compiler vectorises).
void BlendRow(uint32_t* __restrict row, int n, uint32_t over, uint16_t keep) {
    for (int x = 0; x < n; ++x) {
        const uint32_t d = row[x];
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const auto part = static_cast<uint16_t>(((d >> (8 * c)) & 0xff) * keep);
            const auto down = static_cast<uint16_t>(part + 1 + (part >> 8));  // part / 255
            out |= ((((over >> (8 * c)) & 0xff) + (down >> 8)) & 0xff) << (8 * c);
        }
        row[x] = out;
    }
}

}  // namespace

void BlendRectOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_FRect& rect,
                        SDL_Color color) {
    if (!target) return;
    const auto whole = [](float v) {  // truncated; far off (or not a number) is off the picture
        constexpr float kFar = 1e9f;
        return v > -kFar ? (v < kFar ? static_cast<int>(v) : 1000000000) : -1000000000;
    };
    SDL_Rect area{whole(rect.x), whole(rect.y), std::max(whole(rect.w), 1),
                  std::max(whole(rect.h), 1)};
    const SDL_Rect picture{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &picture, &area))
        return;
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t over =
        a << 24 | (color.r * a / 255) << 16 | (color.g * a / 255) << 8 | (color.b * a / 255);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                             static_cast<ptrdiff_t>(y) * target->pitch) +
                     area.x,
                 area.w, over, static_cast<uint16_t>(keep));
}

// ---- Pictures ----------------------------------------------------------------------------------

namespace {

// x / 255 truncated, for x from 0 to 255 * 255.
uint32_t Down(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One pixel as SDL blends a picture's pixel with a colour laid on: the pixel times the colour,
// its colour times its opacity, then added to what is there times what the opacity leaves, every
// term truncated.
uint32_t SdlOver(uint32_t d, uint32_t s, uint32_t colour) {
    uint32_t c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = Down(((s >> (8 * i)) & 0xff) * ((colour >> (8 * i)) & 0xff));
    const uint32_t a = c[3], keep = 255 - a;
    uint32_t out = (a + Down(keep * (d >> 24))) << 24;
    for (int i = 0; i < 3; ++i)
        out |= (Down(c[i] * a) + Down(keep * ((d >> (8 * i)) & 0xff))) << (8 * i);
    return out;
}

#if KOLVAR_SPANS_SSE2

__m128i Down8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// SdlOver for two pixels in 16-bit lanes.
__m128i SdlOverTwo(__m128i d, __m128i s, __m128i times) {
    s = Down8(_mm_mullo_epi16(s, times));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // The colour times the opacity; the opacity itself times 255, which leaves it as it is.
    const __m128i own = Down8(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)));
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(own, Down8(_mm_mullo_epi16(d, keep)));
}

#endif

// One pixel as SDL blends a picture's pixel without a colour laid on: an opaque pixel replaces
// what is there, a clear one leaves it, any other gives each channel (the opacity's taken as 255)
// times the opacity / 256 plus what is there times what the opacity leaves / 256, each truncated.
uint32_t SdlOverPlain(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24, keep = 255 - a;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (((255 * a) >> 8) + (((d >> 24) * keep) >> 8)) << 24;
    for (int i = 0; i < 3; ++i)
        out |= ((((s >> (8 * i)) & 0xff) * a >> 8) + (((d >> (8 * i)) & 0xff) * keep >> 8))
               << (8 * i);
    return out;
}

#if KOLVAR_SPANS_SSE2

// SdlOverPlain for two pixels in 16-bit lanes, before the opaque and clear pixels are taken out.
__m128i SdlOverPlainTwo(__m128i d, __m128i s) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    const __m128i own = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(own, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

// SdlOverPlain for four pixels.
__m128i SdlOverPlainFour(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mixed =
        _mm_packus_epi16(SdlOverPlainTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero)),
                         SdlOverPlainTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, kept));
}

#endif

// A row of n pixels of a picture blended over out.
void BlitRow(uint32_t* out, const uint32_t* src, int n, uint32_t colour) {
    int i = 0;
    if (colour == 0xffffffffu) {
#if KOLVAR_SPANS_SSE2
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(out + i);
            _mm_storeu_si128(
                p, SdlOverPlainFour(_mm_loadu_si128(p),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
        }
#endif
        for (; i < n; ++i)
            out[i] = SdlOverPlain(out[i], src[i]);
        return;
    }
#if KOLVAR_SPANS_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    for (; i + 4 <= n; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(out + i);
        const __m128i d = _mm_loadu_si128(p);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(
            p, _mm_packus_epi16(
                   SdlOverTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), times),
                   SdlOverTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), times)));
    }
#endif
    for (; i < n; ++i)
        out[i] = SdlOver(out[i], src[i], colour);
}

}  // namespace

void BlitOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                   const SDL_Rect& from, int x, int y, uint32_t colour) {
    if (!target || !picture) return;
    // The part of the picture that is in it, where it lands, and what of that is on the clip.
    SDL_Rect part{};
    const SDL_Rect own{0, 0, picture->w, picture->h};
    if (!SDL_IntersectRect(&from, &own, &part)) return;
    SDL_Rect area{x + part.x - from.x, y + part.y - from.y, part.w, part.h};
    const SDL_Rect landed = area;
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &whole, &area)) return;
    const int srcX = part.x + area.x - landed.x, srcY = part.y + area.y - landed.y;
    for (int row = 0; row < area.h; ++row)
        BlitRow(
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                        static_cast<ptrdiff_t>(area.y + row) * target->pitch) +
                area.x,
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                              static_cast<ptrdiff_t>(srcY + row) * picture->pitch) +
                srcX,
            area.w, colour);
}

}  // namespace Platform
