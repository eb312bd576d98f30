#include "looks/FieldBackdrop.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "looks/MeshWriter.h"
#include "platform/engine/GameObject.h"

namespace Kolvar {

using Platform::Color;
using Platform::DrawContext;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// A small fixed generator for the backdrop's scattered details, so the field looks the same in
// every run and takes nothing from the battle's own generator.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

  private:
    uint32_t state_;
};

// Where the field's zones meet (field coordinates, y up).
constexpr float kHorizon = 392;  // sky above
constexpr float kLaneTop = 338;  // the trodden lane between these
constexpr float kLaneBottom = -330;
constexpr float kTop = 560, kBottom = -560;
// The details reach as wide as a 32:9 screen shows; the plain bands of sky and ground reach
// further, and past the top and bottom, so a screen of any shape is covered to its edges.
constexpr float kLeft = -2000, kRight = 2000;
constexpr float kBandLeft = -4000, kBandRight = 4000, kSkyCeiling = 4000, kGroundFloor = -4000;
// Scattered details per 2000 units of width, so a wider field keeps the same density.
constexpr float kWidthShare = (kRight - kLeft) / 2000;

const Color kSkyTop = Color::Hex(0x3d7fd1);
const Color kSkyLow = Color::Hex(0xcfe9f6);
const Color kGrassFar = Color::Hex(0x86b85f);
const Color kGrassNear = Color::Hex(0x4a8a36);
const Color kLaneFar = Color::Hex(0xcdb487);
const Color kLaneNear = Color::Hex(0xb08a58);

float LaneEdgeTop(float x) {
    return kLaneTop + 7 * std::sin(x * 0.011f) + 4 * std::sin(x * 0.037f + 1);
}
float LaneEdgeBottom(float x) {
    return kLaneBottom + 9 * std::sin(x * 0.009f + 2) + 5 * std::sin(x * 0.041f);
}
Color LaneColor(float y) {
    return Mix(kLaneNear, kLaneFar, (y - kLaneBottom) / (kLaneTop - kLaneBottom));
}

// The backdrop's mesh and bands as its painters add to them, with the shapes they are made of
// and the scattered details' generator (drawn from in painting order).
class FieldMesh {
  public:
    using Vertex = FieldBackdrop::Vertex;
    using Band = FieldBackdrop::Band;
    FieldMesh(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices,
              std::vector<Band>& bands)
        : vertices_(vertices), indices_(indices), bands_(bands) {
        for (int i = 0; i <= kRim; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kRim;
            rimCos_[i] = std::cos(a);
            rimSin_[i] = std::sin(a);
        }
    }
    Scatter rng{20240917u};

    uint32_t V(float x, float y, Color c) {
        vertices_.push_back({x, y, c});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
        const uint32_t i = V(a.x, a.y, ca), j = V(b.x, b.y, cb), k = V(c.x, c.y, cc),
                       l = V(d.x, d.y, cd);
        indices_.insert(indices_.end(), {i, j, k, i, k, l});
    }
    // Every ellipse is the same unit circle of kRim steps, stretched and moved. Its rim's points
    // are shared by the triangles that meet there; the last lies on the first but is its own
    // (the full turn's sine is not quite 0).
    void Ellipse(float cx, float cy, float rx, float ry, Color centre, Color edge) {
        const uint32_t c = V(cx, cy, centre);
        for (int i = 0; i <= kRim; ++i)
            V(cx + rx * rimCos_[i], cy + ry * rimSin_[i], edge);
        for (uint32_t i = 0; i < kRim; ++i)
            indices_.insert(indices_.end(), {c, c + 1 + i, c + 2 + i});
    }
    void Tri(Vec2 a, Vec2 b, Vec2 c, Color color) {
        indices_.insert(indices_.end(),
                        {V(a.x, a.y, color), V(b.x, b.y, color), V(c.x, c.y, color)});
    }
    // n bands of plain colour from y0 to y1 (the software renderer fills those fast).
    void Bands(float y0, float y1, Color from, Color to, int n) {
        for (int i = 0; i < n; ++i) {
            const float a = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(n);
            const float b = y0 + (y1 - y0) * static_cast<float>(i + 1) / static_cast<float>(n);
            bands_.push_back(
                {a, b, Mix(from, to, (static_cast<float>(i) + 0.5f) / static_cast<float>(n))});
        }
    }
    void PlainBand(float y0, float y1, Color color) { bands_.push_back({y0, y1, color}); }

  private:
    static constexpr int kRim = 14;
    float rimCos_[kRim + 1], rimSin_[kRim + 1];
    std::vector<Vertex>& vertices_;
    std::vector<uint32_t>& indices_;
    std::vector<Band>& bands_;
};

Color Grass(float y) {
    return Mix(kGrassNear, kGrassFar, (y - kBottom) / (kHorizon - kBottom));
}
constexpr float kBodyBottom = kLaneBottom + 16, kBodyTop = kLaneTop - 13;  // the lane's body

// ---- The sky and what stands on the horizon ----

void PaintSky(FieldMesh& m) {
    m.Bands(kHorizon - 20, kTop, kSkyLow, kSkyTop, 18);
    m.PlainBand(kTop, kSkyCeiling, kSkyTop);  // above the design screen, on tall ones
}

void PaintSun(FieldMesh& m) {
    m.Ellipse(560, 455, 150, 150, Color::Hex(0xfff4c2, 0.45f), Color::Hex(0xfff4c2, 0));
    m.Ellipse(560, 455, 44, 44, Color::Hex(0xfffbe6), Color::Hex(0xffef9e));
}

void PaintClouds(FieldMesh& m) {
    const float clouds[][3] = {{-1500, 480, 0.9f}, {-640, 470, 1.1f}, {-220, 505, 0.8f},
                               {240, 440, 0.7f},   {780, 500, 1.0f},  {1400, 455, 0.8f}};
    for (const auto& c : clouds) {
        for (int i = 0; i < 5; ++i) {
            const float dx = (static_cast<float>(i) - 2) * 38 * c[2],
                        dy = (i % 2 ? 10.f : -4.f) * c[2];
            const float r = (i == 2 ? 40.f : 28.f) * c[2];
            m.Ellipse(c[0] + dx, c[1] + dy, r * 1.3f, r, Color::Hex(0xffffff, 0.92f),
                      Color::Hex(0xf2f7fb, 0.75f));
        }
    }
}

// Far mountains, then nearer hills, as vertical strips with their tops traced by waves.
void PaintHills(FieldMesh& m) {
    for (int layer = 0; layer < 2; ++layer) {
        const Color top = layer == 0 ? Color::Hex(0xa9c4d6) : Color::Hex(0x7fa86a);
        const Color foot = layer == 0 ? Color::Hex(0x94b4c8) : Color::Hex(0x6c9a58);
        auto height = [&](float px) {
            return layer == 0 ? 70 + 55 * std::sin(px * 0.004f + 1) + 30 * std::sin(px * 0.011f) +
                                    12 * std::sin(px * 0.031f)
                              : 28 + 18 * std::sin(px * 0.006f + 3) + 8 * std::sin(px * 0.02f);
        };
        // A strip's right edge is the next one's left (x + 25 is the next x to the bit).
        float h0 = height(kLeft);
        for (float x = kLeft; x < kRight; x += 25) {
            const float h1 = height(x + 25);
            m.Quad({x, kHorizon - 30}, {x + 25, kHorizon - 30}, {x + 25, kHorizon + h1},
                   {x, kHorizon + h0}, foot, foot, top, top);
            h0 = h1;
        }
    }
}

// A distant tree line along the horizon.
void PaintTreeLine(FieldMesh& m) {
    for (float x = kLeft; x < kRight; x += 34) {
        const float r = m.rng.Range(16, 26);
        const float y = kHorizon + m.rng.Range(-2, 8);
        m.Ellipse(x + m.rng.Range(-8, 8), y + r * 0.6f, r, r * 1.2f, Color::Hex(0x3f7a3a),
                  Color::Hex(0x2f6430));
    }
}

// ---- The ground and what lies on it ----

// Grass from the horizon to the bottom of the screen, and the lane's body over it: bands. The
// grass runs under the lane's uneven edges, so no gap shows where an edge dips.
void PaintGround(FieldMesh& m) {
    m.PlainBand(kGroundFloor, kBottom, Grass(kBottom));  // below it, on tall screens
    m.Bands(kBottom, kBodyBottom, Grass(kBottom), Grass(kBodyBottom), 8);
    m.Bands(kBodyTop, kHorizon, Grass(kBodyTop), Grass(kHorizon), 3);
    m.Bands(kBodyBottom - 2, kBodyTop + 2, LaneColor(kBodyBottom), LaneColor(kBodyTop),
            28);  // over the seams
}

// The lane's uneven edges, from its body out to the grass, softened.
void PaintLaneEdges(FieldMesh& m) {
    float t0 = LaneEdgeTop(kLeft), b0 = LaneEdgeBottom(kLeft);  // then the last piece's right
    for (float x = kLeft; x < kRight; x += 40) {
        const float x1 = x + 40;
        const float t1 = LaneEdgeTop(x1), b1 = LaneEdgeBottom(x1);
        m.Quad({x, kBodyTop}, {x1, kBodyTop}, {x1, t1}, {x, t0}, LaneColor(kBodyTop),
               LaneColor(kBodyTop), LaneColor(kLaneTop), LaneColor(kLaneTop));
        m.Quad({x, b0}, {x1, b1}, {x1, kBodyBottom}, {x, kBodyBottom}, LaneColor(kLaneBottom),
               LaneColor(kLaneBottom), LaneColor(kBodyBottom), LaneColor(kBodyBottom));
        const Color far = WithAlpha(kLaneFar, 0), near = WithAlpha(kLaneNear, 0);
        m.Quad({x, t0}, {x1, t1}, {x1, t1 + 16}, {x, t0 + 16}, kLaneFar, kLaneFar, far, far);
        m.Quad({x, b0 - 18}, {x1, b1 - 18}, {x1, b1}, {x, b0}, near, near, kLaneNear, kLaneNear);
        t0 = t1;
        b0 = b1;
    }
}

// Wheel ruts along the lane.
void PaintRuts(FieldMesh& m) {
    for (float ruty : {-175.f, -140.f, 95.f, 122.f}) {
        float y0 = ruty + 5 * std::sin(kLeft * 0.006f);
        for (float x = kLeft; x < kRight; x += 40) {
            const float y1 = ruty + 5 * std::sin((x + 40) * 0.006f);
            const Color c = Color::Hex(0x8a6a40, 0.22f);
            m.Quad({x, y0 - 3}, {x + 40, y1 - 3}, {x + 40, y1 + 3}, {x, y0 + 3}, c, c, c, c);
            y0 = y1;
        }
    }
}

// Pebbles on the lane, each with its shadow.
void PaintPebbles(FieldMesh& m) {
    for (int i = 0; i < static_cast<int>(90 * kWidthShare); ++i) {
        const float x = m.rng.Range(kLeft, kRight);
        const float y = m.rng.Range(kLaneBottom + 10, kLaneTop - 10);
        const float r =
            m.rng.Range(2.5f, 6.5f) * (1.2f - 0.4f * (y - kLaneBottom) / (kLaneTop - kLaneBottom));
        m.Ellipse(x, y - 1.5f, r * 1.1f, r * 0.55f, Color::Hex(0x6e5636, 0.35f),
                  Color::Hex(0x6e5636, 0));
        m.Ellipse(x, y, r, r * 0.7f, Color::Hex(0xb7ab98), Color::Hex(0x8c806d));
    }
}

// Grass tufts on both verges, smaller on the far one.
void PaintTufts(FieldMesh& m) {
    auto tuft = [&](float x, float y, float s) {
        const Color dark = Color::Hex(0x2f6b2a), light = Color::Hex(0x5c9e44);
        m.Tri({x - 6 * s, y}, {x - 1 * s, y}, {x - 9 * s, y + 14 * s}, dark);
        m.Tri({x - 3 * s, y}, {x + 3 * s, y}, {x, y + 18 * s}, light);
        m.Tri({x + 1 * s, y}, {x + 6 * s, y}, {x + 9 * s, y + 13 * s}, dark);
    };
    for (int i = 0; i < static_cast<int>(70 * kWidthShare); ++i) {
        const float x = m.rng.Range(kLeft, kRight);
        const bool top = i % 2 == 0;
        const float y = top ? m.rng.Range(kLaneTop + 4, kHorizon - 8)
                            : m.rng.Range(kBottom + 20, kLaneBottom - 6);
        tuft(x, y, top ? 0.7f : 1.2f);
    }
}

// Flowers on the near verge.
void PaintFlowers(FieldMesh& m) {
    for (int i = 0; i < static_cast<int>(40 * kWidthShare); ++i) {
        const float x = m.rng.Range(kLeft, kRight);
        const float y = m.rng.Range(kBottom + 30, kLaneBottom - 20);
        const Color petal = i % 3 == 0   ? Color::Hex(0xfff3a0)
                            : i % 3 == 1 ? Color::Hex(0xffffff)
                                         : Color::Hex(0xf7a1c4);
        m.Ellipse(x, y, 4, 4, petal, petal);
        m.Ellipse(x, y, 1.6f, 1.6f, Color::Hex(0xf0a020), Color::Hex(0xf0a020));
    }
}

// The painters, back to front: the sky's round, then the ground's.
using Painter = void (*)(FieldMesh&);
constexpr Painter kSkyPainters[] = {PaintSky, PaintSun, PaintClouds, PaintHills, PaintTreeLine};
constexpr Painter kGroundPainters[] = {PaintGround,  PaintLaneEdges, PaintRuts,
                                       PaintPebbles, PaintTufts,     PaintFlowers};

}  // namespace

void FieldBackdrop::OnCreate() {
    screenKey_ = 0;
    vertices_.clear();
    indices_.clear();
    bands_.clear();
    // What the field below makes, so the lists grow once.
    vertices_.reserve(16500);
    indices_.reserve(36200);
    FieldMesh mesh(vertices_, indices_, bands_);
    for (Painter paint : kSkyPainters)
        paint(mesh);
    skyBands_ = bands_.size();
    meshSplit_ = indices_.size();
    for (Painter paint : kGroundPainters)
        paint(mesh);
}

// What the backdrop's items follow: where it stands, the space's mapping and the opacity (its
// shapes are the same in every run).
uint64_t FieldBackdrop::StillKey(const DrawContext& ctx) const {
    const Vec3 at = gameObject()->Position();
    const float inputs[] = {
        at.x, at.y, ctx.offset.x, ctx.offset.y, ctx.scale, ctx.alpha, ctx.interface ? 1.f : 0.f};
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the inputs' bytes
    for (const float f : inputs) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h | 1;  // never 0, which is no key
}

void FieldBackdrop::Draw(DrawContext& ctx) const {
    // Bands of plain colour, then the mesh over them, in two rounds: the sky and what stands on
    // the horizon, then the ground and what lies on it. Drawn first in a frame, they are the
    // frame's still start, which a renderer may keep as a picture while the key stays.
    Platform::DrawList& list = ctx.list;
    const bool first = list.items.empty();
    const uint64_t key = StillKey(ctx);
    const Vec3 at = gameObject()->Position();
    auto drawBands = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const Vec2 a = ctx.ToScreen({at.x + kBandLeft, at.y + bands_[i].y0, 0});
            const Vec2 b = ctx.ToScreen({at.x + kBandRight, at.y + bands_[i].y1, 0});
            Platform::DrawItem item;
            item.kind = Platform::DrawItem::Kind::Quad;
            item.x = a.x;
            item.y = a.y;
            item.w = b.x - a.x;
            // Overlapping the next band by a few reference pixels: the neighbours' colours are
            // alike, and a screen drawn smaller than the design (a 720-row window) would show
            // the background through a one-pixel seam.
            item.h = b.y - a.y + 4;
            item.color = WithAlpha(bands_[i].color, ctx.alpha);
            list.items.push_back(item);
        }
    };
    // The vertices in screen pixels, made again only when the key changes; both rounds of the
    // mesh share one run of them in the list.
    if (key != screenKey_) {
        screen_.clear();
        for (const Vertex& v : vertices_) {
            const Vec2 p = ctx.ToScreen({at.x + v.x, at.y + v.y, 0});
            screen_.push_back({p.x, p.y, 0, 0, v.color});
        }
        screenKey_ = key;
    }
    const auto firstVertex = static_cast<uint32_t>(list.vertices.size());
    list.vertices.insert(list.vertices.end(), screen_.begin(), screen_.end());
    auto drawMesh = [&](size_t from, size_t to) {
        Platform::DrawItem item;
        item.kind = Platform::DrawItem::Kind::Mesh;
        item.color = Color{1, 1, 1, ctx.alpha};
        item.firstVertex = firstVertex;
        item.vertexCount = static_cast<uint32_t>(screen_.size());
        item.firstIndex = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), indices_.begin() + static_cast<ptrdiff_t>(from),
                            indices_.begin() + static_cast<ptrdiff_t>(to));
        item.indexCount = static_cast<uint32_t>(to - from);
        if (item.indexCount > 0) list.items.push_back(item);
    };
    drawBands(0, skyBands_);
    drawMesh(0, meshSplit_);
    drawBands(skyBands_, bands_.size());
    drawMesh(meshSplit_, indices_.size());
    if (first) list.still = {static_cast<uint32_t>(list.items.size()), key};
}

}  // namespace Kolvar
