#pragma once
// SurfaceSpans: the pixels of one row of a triangle, as SurfaceTriangles draws them on a 32-bit
// ARGB picture. Four kinds of span, chosen once per triangle: one opaque colour, one see-through
// colour, opaque corners of different colours, and corners of different colours or opacities.
// A colour that changes across a triangle is stepped from pixel to pixel in 16.16 fixed point,
// one lane a channel in the pixel's byte order (blue, green, red, alpha), with the half for
// rounding already added. Every kind comes as plain C++ and, where the processor has SSE2 (every
// x86-64), as vector code four pixels at a time that gives the very same pixels. Internal to the
// SDL backend.

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KOLVAR_SPANS_SSE2 1
#else
#define KOLVAR_SPANS_SSE2 0
#endif

namespace Platform::Spans {

// Whether the vector code is built for this processor.
inline constexpr bool kVectorBuilt = KOLVAR_SPANS_SSE2 != 0;

// A colour in 16.16 fixed point per channel, in the pixel's byte order (blue, green, red,
// alpha); sums wrap (only the values at covered pixels are in range, and those come out exact).
struct Lanes {
    alignas(16) uint32_t c[4] = {0, 0, 0, 0};
};

inline Lanes Plus(const Lanes& a, const Lanes& b) {
    Lanes r;
    for (int i = 0; i < 4; ++i)
        r.c[i] = a.c[i] + b.c[i];
    return r;
}

// a + b * times, each lane wrapping.
inline Lanes PlusTimes(const Lanes& a, const Lanes& b, int times) {
    Lanes r;
    for (int i = 0; i < 4; ++i)
        r.c[i] = a.c[i] + b.c[i] * static_cast<uint32_t>(times);
    return r;
}

// ---- Plain C++ ---------------------------------------------------------------------------------

// x / 255 rounded, for x from 0 to 255 * 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The pixel of 16.16 lanes: each channel rounded (the half is in the lanes) and kept in 0..255.
[[gnu::always_inline]] inline uint32_t PixelOf(const Lanes& v) {
    uint32_t p = 0;
    for (int i = 0; i < 4; ++i)
        p |= static_cast<uint32_t>(std::clamp(static_cast<int32_t>(v.c[i]) >> 16, 0, 255))
             << (8 * i);
    return p;
}

// Source over, in 8-bit channels, each x / 255 rounded: the source's alpha weighs it against
// what is there (an opaque source gives itself, a clear one what is there).
[[gnu::always_inline]] inline uint32_t Over(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24, keep = 255 - a;
    return Div255(a * 255 + (d >> 24) * keep) << 24 |
           Div255(((s >> 16) & 0xff) * a + ((d >> 16) & 0xff) * keep) << 16 |
           Div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * keep) << 8 |
           Div255((s & 0xff) * a + (d & 0xff) * keep);
}

// ---- SSE2 --------------------------------------------------------------------------------------

#if KOLVAR_SPANS_SSE2

[[gnu::always_inline]] inline __m128i Load(const Lanes& l) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(l.c));
}

// The four pixels at, at + step, at + 2 step, at + 3 step (step2 = 2 step), packed.
[[gnu::always_inline]] inline __m128i FourPixels(__m128i at, __m128i step, __m128i step2) {
    const __m128i p1 = _mm_add_epi32(at, step);
    const __m128i p2 = _mm_add_epi32(at, step2), p3 = _mm_add_epi32(p1, step2);
    // Signed shifts, then saturating packs: each channel kept in 0..255 as PixelOf keeps it.
    const __m128i lo = _mm_packs_epi32(_mm_srai_epi32(at, 16), _mm_srai_epi32(p1, 16));
    const __m128i hi = _mm_packs_epi32(_mm_srai_epi32(p2, 16), _mm_srai_epi32(p3, 16));
    return _mm_packus_epi16(lo, hi);
}

// The alpha lanes of two pixels in 16-bit lanes, set to 255.
[[gnu::always_inline]] inline __m128i AlphaLanes() {
    return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
}

// t / 255 rounded in 16-bit lanes, t at most 255 * 255: Div255's rule.
[[gnu::always_inline]] inline __m128i Div255x8(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Over for two pixels in 16-bit lanes: the source with its alpha lane set to 255 times its
// alpha, plus what is there times 255 - alpha.
[[gnu::always_inline]] inline __m128i OverTwo(__m128i d, __m128i s) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    const __m128i t =
        _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, AlphaLanes()), a), _mm_mullo_epi16(d, keep));
    return Div255x8(t);
}

// Over for four packed pixels.
[[gnu::always_inline]] inline __m128i OverFour(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(OverTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero)),
                            OverTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero)));
}

#endif  // KOLVAR_SPANS_SSE2

// ---- The spans ---------------------------------------------------------------------------------
// Each draws n pixels (at least one) from out on, in a picture whose pixels end before limit;
// Vector picks the SSE2 code where it is built. The vector code works on groups of four pixels
// from the span's start, each written through a mask of the span's own pixels: the pixels after
// the span's end in the group are read and written back as they were, so it keeps to the plain
// code where a group would reach past limit. A span of up to eight pixels (most of them, in a
// battle's small triangles) is two groups without a branch on its length.

#if KOLVAR_SPANS_SSE2

// Calls next(d) for each group of four pixels d of the span in turn, and writes back the
// pixels it gives where they belong to the span.
template <class Group>
[[gnu::always_inline]] inline void EachGroup(uint32_t* out, int n, Group&& next) {
    const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
    auto one = [&](int at) {
        auto* p = reinterpret_cast<__m128i*>(out + at);
        const __m128i d = _mm_loadu_si128(p);
        const __m128i mine = _mm_cmplt_epi32(lane, _mm_set1_epi32(n - at));
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(mine, next(d)), _mm_andnot_si128(mine, d)));
    };
    if (n <= 8) {
        one(0);
        one(4);
        return;
    }
    for (int at = 0; at < n; at += 4)
        one(at);
}

// Calls next() for each group of four pixels of the span in turn and writes the pixels it gives
// that belong to the span, without reading what is there (an opaque span: a read of pixels that a
// triangle just before wrote in part would wait for its writes to land).
template <class Group>
[[gnu::always_inline]] inline void EachGroupWritten(uint32_t* out, int n, Group&& next) {
    int at = 0;
    for (; at + 4 <= n; at += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), next());
    if (at == n) return;
    __m128i last = next();
    if (n & 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), last);
        last = _mm_srli_si128(last, 8);
        at += 2;
    }
    if (n & 1) out[at] = static_cast<uint32_t>(_mm_cvtsi128_si32(last));
}

// The colours of a span four pixels at a time, from its first pixel on.
struct ColourSteps {
    __m128i at, step, step2, step4;
    ColourSteps(const Lanes& first, const Lanes& by)
        : at(Load(first)),
          step(Load(by)),
          step2(_mm_add_epi32(step, step)),
          step4(_mm_add_epi32(step2, step2)) {}
    // The next four pixels.
    [[gnu::always_inline]] __m128i Next() {
        const __m128i p = FourPixels(at, step, step2);
        at = _mm_add_epi32(at, step4);
        return p;
    }
};

// Whether the groups of a span of n pixels from out stay before limit.
[[gnu::always_inline]] inline bool GroupsFit(const uint32_t* out, int n, const uint32_t* limit) {
    return limit - out >= std::max(8, (n + 3) & ~3);
}

#endif  // KOLVAR_SPANS_SSE2

template <bool Vector>
inline void FillOpaque(uint32_t* out, int n, const uint32_t* limit, uint32_t argb) {
#if KOLVAR_SPANS_SSE2
    if (Vector) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(argb));
        EachGroupWritten(out, n, [&] { return v; });
        return;
    }
#endif
    (void)limit;
    std::fill(out, out + n, argb);
}

template <bool Vector>
inline void FillBlended(uint32_t* out, int n, const uint32_t* limit, uint32_t argb) {
#if KOLVAR_SPANS_SSE2
    if (Vector && GroupsFit(out, n, limit)) {
        // The source's part is the same for every pixel: only what is there is multiplied.
        const __m128i zero = _mm_setzero_si128();
        const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), zero);
        const __m128i a = _mm_set1_epi16(static_cast<int16_t>(argb >> 24));
        const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
        const __m128i part = _mm_mullo_epi16(_mm_or_si128(s, AlphaLanes()), a);
        EachGroup(out, n, [&](__m128i d) {
            const __m128i lo =
                _mm_add_epi16(part, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep));
            const __m128i hi =
                _mm_add_epi16(part, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep));
            return _mm_packus_epi16(Div255x8(lo), Div255x8(hi));
        });
        return;
    }
#endif
    (void)limit;
    for (int i = 0; i < n; ++i)
        out[i] = Over(out[i], argb);
}

template <bool Vector>
inline void ShadedOpaque(uint32_t* out, int n, const uint32_t* limit, Lanes at, const Lanes& step) {
#if KOLVAR_SPANS_SSE2
    if (Vector) {
        ColourSteps colours(at, step);
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        EachGroupWritten(out, n, [&] { return _mm_or_si128(colours.Next(), opaque); });
        return;
    }
#endif
    (void)limit;
    for (int i = 0; i < n; ++i, at = Plus(at, step))
        out[i] = PixelOf(at) | 0xff000000u;
}

template <bool Vector>
inline void ShadedBlended(uint32_t* out, int n, const uint32_t* limit, Lanes at,
                          const Lanes& step) {
#if KOLVAR_SPANS_SSE2
    if (Vector && GroupsFit(out, n, limit)) {
        ColourSteps colours(at, step);
        EachGroup(out, n, [&](__m128i dst) { return OverFour(dst, colours.Next()); });
        return;
    }
#endif
    (void)limit;
    for (int i = 0; i < n; ++i, at = Plus(at, step))
        out[i] = Over(out[i], PixelOf(at));
}

// Each pixel of a picture's row (src, readable up to srcLimit) times a colour (0xAARRGGBB, each
// channel x / 255 rounded; white leaves it as it is) blended over what is there.
template <bool Vector>
inline void PictureBlended(uint32_t* out, int n, const uint32_t* limit, const uint32_t* src,
                           const uint32_t* srcLimit, uint32_t colour = 0xffffffffu) {
#if KOLVAR_SPANS_SSE2
    if (Vector && GroupsFit(out, n, limit) && GroupsFit(src, n, srcLimit)) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i times = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
        const bool white = colour == 0xffffffffu;
        EachGroup(out, n, [&](__m128i dst) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
            src += 4;
            if (!white)
                p = _mm_packus_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), times)),
                                     Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), times)));
            return OverFour(dst, p);
        });
        return;
    }
#endif
    (void)limit;
    (void)srcLimit;
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (colour != 0xffffffffu) {
            uint32_t m = 0;
            for (int c = 0; c < 4; ++c)
                m |= Div255(((p >> (8 * c)) & 0xff) * ((colour >> (8 * c)) & 0xff)) << (8 * c);
            p = m;
        }
        out[i] = Over(out[i], p);
    }
}

}  // namespace Platform::Spans
