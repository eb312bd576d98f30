// The software triangle code against plain references: the vector spans give the plain spans'
// pixels, triangles cover the pixel centres inside them and shared edges once, a kept fan mask
// looks as its triangles, the kept still start copied band by band under the meshes is the
// picture copied whole and drawn over, and pictures blend as SDL's own blits blend them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/SurfaceBlits.h"
#include "platform/sdl/SurfaceFans.h"
#include "platform/sdl/SurfaceTriangles.h"

using namespace Platform;

namespace {

// A software picture of its own, filled with a noisy opaque background.
struct Picture {
    Picture(int w, int h, uint32_t seed = 7) : pixels(static_cast<size_t>(w * h)) {
        std::mt19937 random(seed);
        for (uint32_t& p : pixels)
            p = 0xff000000u | (random() & 0xffffffu);
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                     SDL_PIXELFORMAT_ARGB8888);
    }
    ~Picture() { SDL_FreeSurface(surface); }
    SDL_Rect Whole() const { return {0, 0, surface->w, surface->h}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * surface->w + x)]; }

    std::vector<uint32_t> pixels;
    SDL_Surface* surface = nullptr;
};

enum class Paint { Opaque, SeeThrough, ShadedOpaque, ShadedSeeThrough };

// Random triangles of one kind of paint whose corners lie within reach of the picture.
std::vector<SurfaceVertex> RandomTriangles(std::mt19937& random, int count, float size, Paint paint,
                                           int w, int h) {
    std::uniform_real_distribution<float> at(-size, std::max(w, h) + size), off(-size, size);
    std::vector<SurfaceVertex> v;
    for (int t = 0; t < count; ++t) {
        const float x = at(random), y = at(random);
        const uint32_t one = random();
        for (int k = 0; k < 3; ++k) {
            uint32_t c = (paint == Paint::Opaque || paint == Paint::SeeThrough) ? one : random();
            if (paint == Paint::Opaque || paint == Paint::ShadedOpaque) c |= 0xff000000u;
            v.push_back({x + off(random), y + off(random), 0, 0, c});
        }
    }
    return v;
}

struct Case {
    const char* name;
    Paint paint;
    float size;
};

const Case kCases[] = {
    {"tiny opaque", Paint::Opaque, 6},
    {"tiny see-through", Paint::SeeThrough, 6},
    {"tiny shaded", Paint::ShadedOpaque, 6},
    {"tiny shaded see-through", Paint::ShadedSeeThrough, 6},
    {"small shaded", Paint::ShadedOpaque, 40},
    {"small shaded see-through", Paint::ShadedSeeThrough, 40},
    {"large opaque", Paint::Opaque, 400},
    {"large shaded see-through", Paint::ShadedSeeThrough, 400},
};

// An odd width, so that rows end off the vector code's groups of four, and spans reach the very
// end of the picture.
constexpr int kW = 301, kH = 203;

TEST(SurfaceTriangles, TheVectorSpansGiveThePlainSpansPixels) {
    for (const Case& c : kCases) {
        std::mt19937 random(11);
        const auto v = RandomTriangles(random, 300, c.size, c.paint, kW, kH);
        Picture vector(kW, kH), plain(kW, kH);
        DrawTrianglesOnSurface(vector.surface, vector.Whole(), v.data(), static_cast<int>(v.size()),
                               nullptr, 0, nullptr, SpanCode::Best);
        DrawTrianglesOnSurface(plain.surface, plain.Whole(), v.data(), static_cast<int>(v.size()),
                               nullptr, 0, nullptr, SpanCode::Plain);
        int differ = 0;
        for (size_t i = 0; i < vector.pixels.size(); ++i)
            differ += vector.pixels[i] != plain.pixels[i];
        EXPECT_EQ(differ, 0) << c.name;
    }
}

// Twice the signed area of a, b, p: which side of the edge a to b the point p lies on.
double Side(const SurfaceVertex& a, const SurfaceVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels whose centre lies clearly inside a triangle are drawn and those clearly outside are
// not (a centre within a thousandth of a pixel of an edge may go either way); a shaded colour is
// the corners' colours weighed by where the centre lies, within one level.
TEST(SurfaceTriangles, TrianglesCoverThePixelCentresInsideThem) {
    std::mt19937 random(5);
    for (const float size : {3.0f, 12.0f, 90.0f}) {
        const auto v = RandomTriangles(random, 150, size, Paint::ShadedOpaque, kW, kH);
        for (size_t t = 0; t < v.size(); t += 3) {
            Picture picture(kW, kH);
            std::fill(picture.pixels.begin(), picture.pixels.end(), 0u);
            DrawTrianglesOnSurface(picture.surface, picture.Whole(), &v[t], 3, nullptr, 0, nullptr);
            const SurfaceVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
            const double area = Side(a, b, c.x, c.y);
            if (std::fabs(area) < 1e-3) continue;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const double px = x + 0.5, py = y + 0.5;
                    const double wa = Side(b, c, px, py) / area, wb = Side(c, a, px, py) / area,
                                 wc = Side(a, b, px, py) / area;
                    const double margin = 1e-3 *
                                          std::max({std::fabs(b.x - c.x) + std::fabs(b.y - c.y),
                                                    std::fabs(c.x - a.x) + std::fabs(c.y - a.y),
                                                    std::fabs(a.x - b.x) + std::fabs(a.y - b.y)}) /
                                          std::fabs(area);
                    const bool inside = wa > margin && wb > margin && wc > margin;
                    const bool outside = wa < -margin || wb < -margin || wc < -margin;
                    const uint32_t got = picture.At(x, y);
                    if (outside) {
                        ASSERT_EQ(got, 0u) << "triangle " << t / 3 << " at " << x << ", " << y;
                    }
                    if (!inside) continue;
                    ASSERT_NE(got, 0u) << "triangle " << t / 3 << " at " << x << ", " << y;
                    for (int k = 0; k < 3; ++k) {
                        const auto ch = [k](uint32_t p) {
                            return static_cast<int>((p >> (8 * k)) & 0xff);
                        };
                        const double want = wa * ch(a.argb) + wb * ch(b.argb) + wc * ch(c.argb);
                        ASSERT_NEAR(ch(got), want, 1.0)
                            << "channel " << k << " at " << x << ", " << y;
                    }
                }
        }
    }
}

// A mesh of jittered squares in one see-through colour over one colour: every pixel inside it is
// blended exactly once (no darker seam where triangles meet, no gap).
TEST(SurfaceTriangles, AMeshBlendsEachPixelOnce) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-4.3f, 4.3f);
    constexpr int kSide = 12;
    std::vector<SurfaceVertex> v;
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            const bool rim = i == 0 || j == 0 || i == kSide || j == kSide;
            v.push_back({20 + 20.0f * i + (rim ? 0 : jitter(random)),
                         10 + 15.0f * j + (rim ? 0 : jitter(random)), 0, 0, 0x80ffffffu});
        }
    std::vector<uint32_t> indices;
    for (uint32_t j = 0; j < kSide; ++j)
        for (uint32_t i = 0; i < kSide; ++i) {
            const uint32_t a = j * (kSide + 1) + i, b = a + 1, c = a + kSide + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    Picture picture(kW, kH);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0xff000000u);
    DrawTrianglesOnSurface(picture.surface, picture.Whole(), v.data(), static_cast<int>(v.size()),
                           indices.data(), static_cast<int>(indices.size()), nullptr);
    const uint32_t once = picture.At(100, 100);
    EXPECT_NE(once, 0xff000000u);
    for (int y = 10; y < 10 + 15 * kSide; ++y)
        for (int x = 20; x < 20 + 20 * kSide; ++x)
            ASSERT_EQ(picture.At(x, y), once) << x << ", " << y;
    EXPECT_EQ(picture.At(19, 100), 0xff000000u);
    EXPECT_EQ(picture.At(20 + 20 * kSide, 100), 0xff000000u);
}

// ---- Fans --------------------------------------------------------------------------------------

// A soft ellipse as a fan of triangles around its centre: alpha at the centre, clear at the rim.
void Ellipse(std::vector<SurfaceVertex>& v, std::vector<uint32_t>& indices, float cx, float cy,
             float rx, float ry, uint32_t centre, int n = 16) {
    const auto first = static_cast<uint32_t>(v.size());
    v.push_back({cx, cy, 0, 0, centre});
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // On a sixteenth of a pixel from the centre: a mask of it is then exact.
        v.push_back({cx + std::round(rx * std::cos(a) * 16) / 16,
                     cy + std::round(ry * std::sin(a) * 16) / 16, 0, 0, centre & 0xffffffu});
    }
    for (int i = 0; i < n; ++i)
        indices.insert(indices.end(), {first, first + 1 + static_cast<uint32_t>(i),
                                       first + 1 + static_cast<uint32_t>((i + 1) % n)});
}

int MostOff(const Picture& a, const Picture& b) {
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int k = 0; k < 32; k += 8)
            most = std::max(most, std::abs(static_cast<int>((a.pixels[i] >> k) & 0xff) -
                                           static_cast<int>((b.pixels[i] >> k) & 0xff)));
    return most;
}

TEST(SurfaceFans, AFanFromItsMaskLooksAsItsTriangles) {
    struct FanCase {
        const char* name;
        float cx, cy;
        int mostOff;  // from the triangles drawn where they are
    } cases[] = {{"on a quarter pixel", 100.25f, 80.5f, 0},
                 {"between quarters", 150.1f, 90.37f, 3},
                 {"cut by the picture's corner", 290.0f, 198.75f, 0}};
    for (const FanCase& c : cases) {
        for (const SpanCode code : {SpanCode::Best, SpanCode::Plain}) {
            std::vector<SurfaceVertex> v;
            std::vector<uint32_t> indices;
            Ellipse(v, indices, c.cx, c.cy, 31, 9, 0x59000000u);
            Picture direct(kW, kH), masked(kW, kH);
            DrawTrianglesOnSurface(direct.surface, direct.Whole(), v.data(), 17, indices.data(), 48,
                                   nullptr, code);
            FanMasks fans;
            // Seen once it is drawn as it comes; seen again its mask is made and used.
            EXPECT_EQ(
                fans.Draw(masked.surface, masked.Whole(), v.data(), 17, indices.data(), 16, code),
                0)
                << c.name;
            const int drawn =
                fans.Draw(masked.surface, masked.Whole(), v.data(), 17, indices.data(), 16, code);
            EXPECT_EQ(drawn, 16) << c.name;
            EXPECT_EQ(fans.size(), 1u);
            EXPECT_LE(MostOff(direct, masked), c.mostOff) << c.name;
        }
    }
}

TEST(SurfaceFans, OnlyFansOfOneSeeThroughColourAreKept) {
    struct FanCase {
        const char* name;
        uint32_t centre;
        int triangles;
    } cases[] = {{"opaque", 0xff102030u, 16}, {"too few triangles", 0x59000000u, 7}};
    for (const FanCase& c : cases) {
        std::vector<SurfaceVertex> v;
        std::vector<uint32_t> indices;
        Ellipse(v, indices, 100, 80, 31, 9, c.centre, c.triangles);
        if (c.centre >> 24 == 0xff)
            for (SurfaceVertex& corner : v)
                corner.argb = c.centre;
        Picture picture(kW, kH);
        FanMasks fans;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fans.Draw(picture.surface, picture.Whole(), v.data(),
                                static_cast<uint32_t>(v.size()), indices.data(), c.triangles),
                      0)
                << c.name;
        EXPECT_EQ(fans.size(), 0u) << c.name;
    }
    // Corners of two colours are no fan of one colour.
    std::vector<SurfaceVertex> v;
    std::vector<uint32_t> indices;
    Ellipse(v, indices, 100, 80, 31, 9, 0x59000000u);
    v[5].argb = 0x00ff0000u;
    Picture picture(kW, kH);
    FanMasks fans;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fans.Draw(picture.surface, picture.Whole(), v.data(), 17, indices.data(), 16), 0);
}

// ---- Batches and pictures ----------------------------------------------------------------------

TEST(TriangleBatch,
     AStillPictureCopiedBandByBandUnderTheMeshesIsThePictureCopiedWholeAndDrawnOver) {
    std::mt19937 random(9);
    constexpr int kTallH = 301;  // several bands of rows, the last one short
    Picture below(kW, kTallH, 1), banded(kW, kTallH, 2), whole(kW, kTallH, 3);
    std::copy(below.pixels.begin(), below.pixels.end(), whole.pixels.begin());
    TriangleBatch bands, plain;
    for (int mesh = 0; mesh < 40; ++mesh) {
        const auto v = RandomTriangles(
            random, 20, 50, mesh % 2 ? Paint::ShadedSeeThrough : Paint::ShadedOpaque, kW, kTallH);
        std::vector<SurfaceVertex> fan;
        std::vector<uint32_t> indices;
        Ellipse(fan, indices, 40.0f + 6 * mesh, 30.0f + 6 * mesh, 25, 8, 0x59000000u);
        for (TriangleBatch* batch : {&bands, &plain}) {
            std::copy(v.begin(), v.end(),
                      batch->Add(static_cast<int>(v.size()), nullptr, 0, nullptr));
            std::copy(fan.begin(), fan.end(),
                      batch->Add(17, indices.data(), static_cast<int>(indices.size()), nullptr));
        }
    }
    const SDL_Rect clip{3, 5, kW - 10, kTallH - 20};
    bands.DrawOver(banded.surface, clip, below.pixels.data());
    plain.Draw(whole.surface, clip);
    EXPECT_EQ(MostOff(banded, whole), 0);
}

// Fans over two bands are blended on the second from what the first found, also while more fan
// sizes come than masks are kept (the masks are dropped in the middle of a frame): every frame
// the banded picture is the whole one.
TEST(TriangleBatch, FansFoundOnAMeshsFirstBandAreBlendedAsTheWholePictureBlendsThem) {
    // Fans a frame: masks made, then used; then more sizes and places than masks are kept.
    constexpr int kMany = static_cast<int>(FanMasks::kMostMasks) + 300;
    const int kFansByFrame[] = {30, 30, kMany, kMany, 30, 30};
    Picture below(kW, 160, 1);
    TriangleBatch bands, plain;
    for (int frame = 0; frame < 6; ++frame) {
        const int kFans = kFansByFrame[frame];
        Picture banded(kW, 160, 2), whole(kW, 160, 3);
        std::copy(below.pixels.begin(), below.pixels.end(), whole.pixels.begin());
        for (int i = 0; i < kFans; ++i) {
            std::vector<SurfaceVertex> fan;
            std::vector<uint32_t> indices;
            // Centres on quarter pixels, each fan across the first bands' border: 600 sizes at
            // 16 places within a pixel.
            const float placeX = 0.25f * static_cast<float>(i / 600 % 4);
            const float placeY = 0.25f * static_cast<float>(i / 2400 % 4);
            Ellipse(fan, indices, 20.25f + placeX + static_cast<float>(i % 260),
                    60.5f + placeY + static_cast<float>(i % 3),
                    8 + 0.25f * static_cast<float>(i % 40),
                    9 + 0.25f * static_cast<float>(i / 40 % 15),
                    0x30000000u | static_cast<uint32_t>(i * 40503));
            for (TriangleBatch* batch : {&bands, &plain})
                std::copy(
                    fan.begin(), fan.end(),
                    batch->Add(17, indices.data(), static_cast<int>(indices.size()), nullptr));
        }
        bands.DrawOver(banded.surface, banded.Whole(), below.pixels.data());
        plain.Draw(whole.surface, whole.Whole());
        EXPECT_EQ(MostOff(banded, whole), 0) << "frame " << frame;
    }
}

// Blended pictures land as SDL blits them, times a colour or not.
TEST(SurfaceBlits, APictureBlendsAsSdlBlendsIt) {
    for (const uint32_t colour : {0xffffffffu, 0xc080ff40u}) {
        Picture picture(67, 41, 4);
        for (size_t i = 0; i < picture.pixels.size(); ++i)
            picture.pixels[i] =
                (picture.pixels[i] & 0xffffffu) | static_cast<uint32_t>(i * 37 % 256) << 24;
        Picture ours(kW, kH), sdl(kW, kH);
        const SDL_Rect from{5, 3, 60, 36};
        BlitOnSurface(ours.surface, {0, 0, 280, kH}, picture.surface, from, 250, 180, colour);
        SDL_SetSurfaceBlendMode(picture.surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(picture.surface, (colour >> 16) & 0xff, (colour >> 8) & 0xff,
                               colour & 0xff);
        SDL_SetSurfaceAlphaMod(picture.surface, colour >> 24);
        const SDL_Rect clip{0, 0, 280, kH};
        SDL_SetClipRect(sdl.surface, &clip);
        SDL_Rect to{250, 180, 0, 0};
        SDL_Rect part = from;
        SDL_BlitSurface(picture.surface, &part, sdl.surface, &to);
        EXPECT_EQ(MostOff(ours, sdl), 0) << std::hex << colour;
    }
}

}  // namespace
