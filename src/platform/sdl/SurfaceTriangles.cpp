#include "platform/sdl/SurfaceTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/sdl/SurfaceFans.h"
#include "platform/sdl/SurfaceSpans.h"

namespace Platform {

namespace {

// Sections: the edges, the set-up, textured spans, one triangle, meshes, rectangles, batches.

using Spans::Lanes;

// ---- The edges ---------------------------------------------------------------------------------

// The first pixel whose centre lies at or right of x, kept within lo..hi (spans take their
// left end and leave their right one, rows their top and leave their bottom, so that triangles
// sharing an edge draw its pixels once). A crossing that is not a number gives lo: no pixels.
[[gnu::always_inline]] inline int FirstCentreFrom(float x, int lo, int hi) {
    const float v = x - 0.5f;
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    const int i = static_cast<int>(v);  // towards zero; one more when that fell below v
    return i + (static_cast<float>(i) < v);
}

// The first row whose centre lies at or below y, whatever the clip (within 2^28 rows).
int FirstRowOf(float y) {
    constexpr int kReach = 1 << 28;
    return FirstCentreFrom(y, -kReach, kReach);
}

// A value in 32.32 fixed point (the float's own value, which scaling by 2^32 keeps exact),
// kept within 2^28 either side; a value that is not a number gives 0.
int64_t ToFixed32(float v) {
    constexpr float kReach = 268435456.0f;  // 2^28
    if (!(v == v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -kReach, kReach) * 4294967296.0f);
}

// An edge from its upper corner p to its lower one q, walked down the rows whose centres lie
// between them: its crossing of a row's centre is kept in 32.32 fixed point and each row adds
// the edge's slope. Every walk of an edge starts at its first row from the same value, so two
// triangles sharing the edge find the same pixels on it and draw them once.
struct EdgeWalk {
    uint64_t x = 0, slope = 0;  // two's complement 32.32; sums wrap instead of overflowing

    // The edge's crossing of row: found at the edge's own first row and stepped down from
    // there, so that it is the same whatever the clip.
    [[gnu::always_inline]] EdgeWalk(const SurfaceVertex& p, const SurfaceVertex& q, int row) {
        const float s = q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0;
        const int first = FirstRowOf(p.y);
        x = static_cast<uint64_t>(ToFixed32(p.x + (static_cast<float>(first) + 0.5f - p.y) * s));
        slope = static_cast<uint64_t>(ToFixed32(s));
        x += slope * static_cast<uint64_t>(static_cast<int64_t>(row) - first);
    }
    void Step() { x += slope; }
    // The first pixel whose centre lies at or right of the crossing, kept within lo..hi.
    [[gnu::always_inline]] int FirstCentre(int lo, int hi) const {
        const auto i = static_cast<int64_t>(x + 0x7fffffffu) >> 32;  // ceil(x - 0.5)
        return static_cast<int>(std::clamp<int64_t>(i, lo, hi));
    }
};

// The rows of a triangle between its corners (top to bottom): span gets every row from y0 to
// y1 with the pixels from, to of it whose centres lie inside (none when from >= to). The rows
// above the middle corner lie between the long edge and the upper one, the rest between the
// long edge and the lower one.
template <class Span>
[[gnu::always_inline]] inline void WalkRows(SDL_Surface* target, const SDL_Rect& clip,
                                            const SurfaceVertex& top, const SurfaceVertex& mid,
                                            const SurfaceVertex& bottom, int y0, int y1,
                                            Span&& span) {
    // Kept in locals: the spans' stores could otherwise be taken to change them.
    const int left = clip.x, right = clip.x + clip.w, yMid = FirstCentreFrom(mid.y, y0, y1);
    const ptrdiff_t pitch = target->pitch;
    auto* row = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y0) * pitch;
    EdgeWalk longEdge(top, bottom, y0), shortEdge(top, mid, y0);
    for (int y = y0; y < y1; ++y, row += pitch) {
        if (y == yMid) shortEdge = EdgeWalk(mid, bottom, yMid);
        const int a = longEdge.FirstCentre(left, right), b = shortEdge.FirstCentre(left, right);
        span(reinterpret_cast<uint32_t*>(row), std::min(a, b), std::max(a, b), y);
        longEdge.Step();
        shortEdge.Step();
    }
}

// ---- The set-up --------------------------------------------------------------------------------

// A value across the triangle as a plane: at = base + dx * x + dy * y.
struct Plane {
    float base = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

// The barycentric weights of the three corners as planes, made once per triangle: every value
// across it is then a sum of three products.
struct Weights {
    float ax, ay, bx, by, cx, cy;
    float x0, y0;  // corner a

    Weights(const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c, float area)
        : x0(a.x), y0(a.y) {
        const float inv = 1 / area;
        ax = (b.y - c.y) * inv, ay = (c.x - b.x) * inv;
        bx = (c.y - a.y) * inv, by = (a.x - c.x) * inv;
        cx = (a.y - b.y) * inv, cy = (b.x - a.x) * inv;
    }
    Plane Of(float va, float vb, float vc) const {
        Plane p;
        p.dx = va * ax + vb * bx + vc * cx;
        p.dy = va * ay + vb * by + vc * cy;
        p.base = va - p.dx * x0 - p.dy * y0;
        return p;
    }
};

// A 16.16 lane of a value: rounded (halves away from zero), kept within a lane's reach; a value
// that is not a number gives 0.
int32_t ToLane(float v) {
    constexpr float kReach = 1073741824.0f;  // 2^30
    if (!(v == v)) return 0;
    const float kept = std::clamp(v, -kReach, kReach);
    return static_cast<int32_t>(kept + (kept < 0 ? -0.5f : 0.5f));
}

// A pixel's column or row near a point, kept within an int's reach.
int PixelNear(float v) {
    constexpr float kReach = 1073741824.0f;
    return v == v ? static_cast<int>(std::floor(std::clamp(v, -kReach, kReach))) : 0;
}

// The colour across a triangle in 16.16 lanes: its value at the centre of the pixel (column,
// row), a pixel from the top corner, and its steps from a pixel to the next across and down.
struct Colours {
    Lanes at, dx, dy;
    int column = 0;
};

Colours ColoursOf(const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c,
                  const Weights& w, const SurfaceVertex& top, int row) {
    Colours out;
    out.column = PixelNear(top.x);
    const float offX = static_cast<float>(out.column) + 0.5f - top.x;
    const float offY = static_cast<float>(row) + 0.5f - top.y;
    for (int i = 0; i < 4; ++i) {
        const auto channel = [i](const SurfaceVertex& v) {
            return static_cast<float>((v.argb >> (8 * i)) & 0xff);
        };
        const float va = channel(a), vb = channel(b), vc = channel(c);
        const float gx = va * w.ax + vb * w.bx + vc * w.cx;
        const float gy = va * w.ay + vb * w.by + vc * w.cy;
        const float value = channel(top) + gx * offX + gy * offY;
        out.at.c[i] = static_cast<uint32_t>(ToLane(value * 65536 + 32768));
        out.dx.c[i] = static_cast<uint32_t>(ToLane(gx * 65536));
        out.dy.c[i] = static_cast<uint32_t>(ToLane(gy * 65536));
    }
    return out;
}

// ---- Textured spans ----------------------------------------------------------------------------

// The texture's pixel nearest a texture coordinate.
[[gnu::always_inline]] inline uint32_t Texel(const SDL_Surface* t, float u, float v) {
    const int tx = std::clamp(static_cast<int>(u * static_cast<float>(t->w)), 0, t->w - 1);
    const int ty = std::clamp(static_cast<int>(v * static_cast<float>(t->h)), 0, t->h - 1);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) +
                                             static_cast<ptrdiff_t>(ty) * t->pitch)[tx];
}

// The texture's pixel times the colour, each channel x / 255 rounded.
[[gnu::always_inline]] inline uint32_t Modulate(uint32_t t, uint32_t c) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= Spans::Div255(((t >> (8 * i)) & 0xff) * ((c >> (8 * i)) & 0xff)) << (8 * i);
    return out;
}

// A texture, times the colour at each pixel: one blend a pixel, none for a see-through one.
void SpanTextured(uint32_t* row, int from, int to, float py, Lanes colour, const Lanes& step,
                  const Plane& pu, const Plane& pv, const SDL_Surface* texture) {
    const float first = static_cast<float>(from) + 0.5f;
    const float u0 = pu.At(first, py), v0 = pv.At(first, py);
    for (int x = from; x < to; ++x, colour = Spans::Plus(colour, step)) {
        const float fi = static_cast<float>(x - from);
        const uint32_t p =
            Modulate(Texel(texture, u0 + pu.dx * fi, v0 + pv.dx * fi), Spans::PixelOf(colour));
        if (p >> 24) row[x] = Spans::Over(row[x], p);
    }
}

// ---- One triangle ------------------------------------------------------------------------------

template <bool Vector>
void DrawTriangle(SDL_Surface* target, const SDL_Rect& clip, const SurfaceVertex& a,
                  const SurfaceVertex& b, const SurfaceVertex& c, const SDL_Surface* texture) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(area) > 0)) return;                   // degenerate (or not a number)
    if (((a.argb | b.argb | c.argb) >> 24) == 0) return;  // see-through
    // Nothing of it on the clip: left out before any set-up.
    const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
    if (right < static_cast<float>(clip.x) || left > static_cast<float>(clip.x + clip.w)) return;
    // Corners from top to bottom.
    const SurfaceVertex* p[3] = {&a, &b, &c};
    if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
    if (p[2]->y < p[1]->y) std::swap(p[1], p[2]);
    if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
    const SurfaceVertex &top = *p[0], &mid = *p[1], &bottom = *p[2];
    const int y0 = FirstCentreFrom(top.y, clip.y, clip.y + clip.h);
    const int y1 = FirstCentreFrom(bottom.y, clip.y, clip.y + clip.h);
    if (y0 >= y1) return;
    auto rows = [&](auto&& span) { WalkRows(target, clip, top, mid, bottom, y0, y1, span); };
    // One past the picture's last pixel: the vector spans keep before it.
    const auto* limit =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                          static_cast<ptrdiff_t>(target->h) * target->pitch);

    // One colour: the span kind needs nothing more.
    if (a.argb == b.argb && a.argb == c.argb && !texture) {
        const uint32_t colour = a.argb;
        if (colour >> 24 == 0xff)
            rows([&](uint32_t* row, int from, int to, int) {
                if (from < to) Spans::FillOpaque<Vector>(row + from, to - from, limit, colour);
            });
        else
            rows([&](uint32_t* row, int from, int to, int) {
                if (from < to) Spans::FillBlended<Vector>(row + from, to - from, limit, colour);
            });
        return;
    }

    // The colour is stepped down the rows from its value at (column, y0), then across each span
    // from its start.
    const Weights w(a, b, c, area);
    // Found at the triangle's own first row, so that it is the same whatever the clip.
    const int firstRow = FirstRowOf(top.y);
    const Colours colours = ColoursOf(a, b, c, w, top, firstRow);
    Lanes rowAt = Spans::PlusTimes(colours.at, colours.dy, y0 - firstRow);
    const auto spanAt = [&](int from) {
        return Spans::PlusTimes(rowAt, colours.dx, from - colours.column);
    };
    if (texture) {
        const Plane pu = w.Of(a.u, b.u, c.u), pv = w.Of(a.v, b.v, c.v);
        rows([&](uint32_t* row, int from, int to, int y) {
            if (from < to)
                SpanTextured(row, from, to, static_cast<float>(y) + 0.5f, spanAt(from), colours.dx,
                             pu, pv, texture);
            rowAt = Spans::Plus(rowAt, colours.dy);
        });
    } else if (((a.argb & b.argb & c.argb) >> 24) == 0xff) {
        rows([&](uint32_t* row, int from, int to, int) {
            if (from < to)
                Spans::ShadedOpaque<Vector>(row + from, to - from, limit, spanAt(from), colours.dx);
            rowAt = Spans::Plus(rowAt, colours.dy);
        });
    } else {
        rows([&](uint32_t* row, int from, int to, int) {
            if (from < to)
                Spans::ShadedBlended<Vector>(row + from, to - from, limit, spanAt(from),
                                             colours.dx);
            rowAt = Spans::Plus(rowAt, colours.dy);
        });
    }
}

// ---- Meshes ------------------------------------------------------------------------------------

template <bool Vector>
void DrawMesh(SDL_Surface* target, const SDL_Rect& area, const SurfaceVertex* vertices,
              int vertexCount, const uint32_t* indices, int indexCount, const SDL_Surface* texture,
              FanMasks* fans) {
    const int corners = indices ? indexCount : vertexCount;
    const auto count = static_cast<uint32_t>(vertexCount);
    if (!indices || texture) fans = nullptr;  // a fan is indexed and of plain colour
    // Rows above or below the clip are left before any set-up.
    const float clipTop = static_cast<float>(area.y) - 1,
                clipBottom = static_cast<float>(area.y + area.h) + 1;
    for (int i = 0; i + 2 < corners; i += 3) {
        // A run of triangles around one corner may be a fan kept as a mask.
        if (fans && i + 3 * FanMasks::kMinTriangles <= corners &&
            indices[i + 3 * (FanMasks::kMinTriangles - 1)] == indices[i] &&
            indices[i + 3] == indices[i]) {
            const int drawn =
                fans->Draw(target, area, vertices, count, indices + i, (corners - i) / 3,
                           Vector ? SpanCode::Best : SpanCode::Plain);
            if (drawn > 0) {
                i += 3 * (drawn - 1);
                continue;
            }
        }
        const uint32_t ia = indices ? indices[i] : static_cast<uint32_t>(i);
        const uint32_t ib = indices ? indices[i + 1] : ia + 1,
                       ic = indices ? indices[i + 2] : ia + 2;
        if (ia >= count || ib >= count || ic >= count) continue;
        const SurfaceVertex &a = vertices[ia], &b = vertices[ib], &c = vertices[ic];
        if ((a.y < clipTop && b.y < clipTop && c.y < clipTop) ||
            (a.y > clipBottom && b.y > clipBottom && c.y > clipBottom))
            continue;
        DrawTriangle<Vector>(target, area, a, b, c, texture);
    }
}

}  // namespace

void DrawTrianglesOnSurface(SDL_Surface* target, const SDL_Rect& clip,
                            const SurfaceVertex* vertices, int vertexCount, const uint32_t* indices,
                            int indexCount, const SDL_Surface* texture, SpanCode code,
                            FanMasks* fans) {
    if (!target || !vertices || vertexCount <= 0) return;
    SDL_Rect area = clip;
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return;
    if (code == SpanCode::Best && Spans::kVectorBuilt)
        DrawMesh<true>(target, area, vertices, vertexCount, indices, indexCount, texture, fans);
    else
        DrawMesh<false>(target, area, vertices, vertexCount, indices, indexCount, texture, fans);
}

// ---- Batches -----------------------------------------------------------------------------------

SurfaceVertex* TriangleBatch::Add(int vertexCount, const uint32_t* indices, int indexCount,
                                  const SDL_Surface* texture) {
    const int n = std::max(0, vertexCount);
    Mesh m{vertices_.size(), indices_.size(), n, indices ? std::max(0, indexCount) : -1, texture};
    vertices_.resize(vertices_.size() + static_cast<size_t>(n));
    if (indices) indices_.insert(indices_.end(), indices, indices + std::max(0, indexCount));
    if (n > 0) meshes_.push_back(m);
    return vertices_.data() + m.firstVertex;
}

void TriangleBatch::DrawMeshOn(const Mesh& m, SDL_Surface* target, const SDL_Rect& clip) {
    DrawTrianglesOnSurface(target, clip, vertices_.data() + m.firstVertex, m.vertexCount,
                           m.indexCount < 0 ? nullptr : indices_.data() + m.firstIndex,
                           std::max(0, m.indexCount), m.texture, SpanCode::Best, &fans_);
}

// Each mesh's rows and columns on the target within area (none when it lies off it, is far off
// or is not a number).
void TriangleBatch::FindBounds(const SDL_Rect& area) {
    for (Mesh& m : meshes_) {
        const SurfaceVertex* v = vertices_.data() + m.firstVertex;
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int i = 1; i < m.vertexCount; ++i) {
            x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
        }
        // Within the area before whole pixels are taken.
        const float l = std::max(x0, static_cast<float>(area.x)),
                    r = std::min(x1 + 1, static_cast<float>(area.x + area.w));
        const float t = std::max(y0, static_cast<float>(area.y)),
                    b = std::min(y1 + 1, static_cast<float>(area.y + area.h));
        m.bounds = {0, 0, 0, 0};
        if (l < r && t < b)
            m.bounds = {static_cast<int>(l), static_cast<int>(t),
                        static_cast<int>(r) - static_cast<int>(l),
                        static_cast<int>(b) - static_cast<int>(t)};
    }
}

namespace {

// Asks for the picture's rows under a mesh to be brought into the processor's cache, while the
// mesh before it is drawn: a battle's meshes are small and spread over a picture far larger
// than the cache, and the spans would otherwise wait for memory at every first touch.
void PrefetchUnder(const SDL_Surface* target, const SDL_Rect& bounds) {
    constexpr int kMostPixels = 256 * 256;  // a larger mesh is drawn as it comes
    if (bounds.w * bounds.h > kMostPixels) return;
    const auto* pixels = static_cast<const uint8_t*>(target->pixels);
    for (int y = bounds.y; y < bounds.y + bounds.h; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * target->pitch;
        for (int x = bounds.x; x < bounds.x + bounds.w; x += 16)
            __builtin_prefetch(row + 4 * static_cast<ptrdiff_t>(x), 1);
        __builtin_prefetch(row + 4 * static_cast<ptrdiff_t>(bounds.x + bounds.w - 1), 1);
    }
}

}  // namespace

void TriangleBatch::Draw(SDL_Surface* target, const SDL_Rect& clip) {
    SDL_Rect area{};
    const SDL_Rect whole{0, 0, target ? target->w : 0, target ? target->h : 0};
    if (target && SDL_IntersectRect(&clip, &whole, &area)) {
        FindBounds(area);
        for (size_t i = 0; i < meshes_.size(); ++i) {
            if (i + 1 < meshes_.size()) PrefetchUnder(target, meshes_[i + 1].bounds);
            DrawMeshOn(meshes_[i], target, area);
        }
    }
    Clear();
}

void TriangleBatch::DrawOver(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* below) {
    if (!target) return Clear();
    SDL_Rect area{};
    const SDL_Rect whole{0, 0, target->w, target->h};
    const bool onTarget = SDL_IntersectRect(&clip, &whole, &area);
    if (onTarget) FindBounds(area);
    const auto rowBytes = static_cast<size_t>(target->w) * 4;
    for (int y = 0; y < target->h; y += kBandRows) {
        const int rows = std::min(kBandRows, target->h - y);
        for (int r = y; r < y + rows; ++r)
            std::memcpy(
                static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(r) * target->pitch,
                below + static_cast<size_t>(r) * static_cast<size_t>(target->w), rowBytes);
        const SDL_Rect band{area.x, std::max(area.y, y), area.w,
                            std::min(area.y + area.h, y + rows) - std::max(area.y, y)};
        if (!onTarget || band.h <= 0) continue;
        for (const Mesh& m : meshes_)
            if (m.bounds.y < band.y + band.h && band.y < m.bounds.y + m.bounds.h)
                DrawMeshOn(m, target, band);
    }
    Clear();
}

void TriangleBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    meshes_.clear();
}

}  // namespace Platform
