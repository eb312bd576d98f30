#include "platform/sdl/SurfaceTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

namespace {

// Sections: pixels, the triangle set-up, the edges, the spans, one triangle.

// ---- Pixels ------------------------------------------------------------------------------------

// x / 255 rounded, for x from 0 to 255 * 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A channel from a value already scaled to 0..255 with the half for rounding added.
[[gnu::always_inline]] inline uint32_t ChannelOfScaled(float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.5f, 255.5f));
}

// Source over, in 8-bit channels: the source's alpha weighs it against what is there. Inlined
// by force: it runs for every pixel and a call costs more than its body.
[[gnu::always_inline]] inline void Blend(uint32_t& dst, uint32_t r, uint32_t g, uint32_t b,
                                         uint32_t a) {
    if (a == 255) {
        dst = 0xff000000u | r << 16 | g << 8 | b;
        return;
    }
    const uint32_t keep = 255 - a;
    const uint32_t d = dst;
    dst = Div255(a * 255 + (d >> 24) * keep) << 24 |
          Div255(r * a + ((d >> 16) & 0xff) * keep) << 16 |
          Div255(g * a + ((d >> 8) & 0xff) * keep) << 8 | Div255(b * a + (d & 0xff) * keep);
}

// ---- The triangle set-up -----------------------------------------------------------------------

// A value across the triangle as a plane: at = base + dx * x + dy * y.
struct Plane {
    float base = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

// The barycentric weights of the three corners as planes, made once per triangle: every value
// across it (colour channels, texture coordinates) is then a sum of three products.
struct Weights {
    float ax, ay, bx, by, cx, cy;
    SDL_FPoint a;

    Weights(const SDL_FPoint& pa, const SDL_FPoint& pb, const SDL_FPoint& pc, float area) : a(pa) {
        const float inv = 1 / area;
        ax = (pb.y - pc.y) * inv, ay = (pc.x - pb.x) * inv;
        bx = (pc.y - pa.y) * inv, by = (pa.x - pc.x) * inv;
        cx = (pa.y - pb.y) * inv, cy = (pb.x - pa.x) * inv;
    }
    Plane Of(float va, float vb, float vc) const {
        Plane p;
        p.dx = va * ax + vb * bx + vc * cx;
        p.dy = va * ay + vb * by + vc * cy;
        p.base = va - p.dx * a.x - p.dy * a.y;
        return p;
    }
};

// A corner as the spans read it: colour channels scaled to 0..255.
struct Corner {
    SDL_FPoint at;
    float r, g, b, a, u, v;
    uint8_t ir, ig, ib, ia;
};

Corner CornerOf(const SDL_Vertex& v) {
    return {v.position,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a),
            v.tex_coord.x,
            v.tex_coord.y,
            v.color.r,
            v.color.g,
            v.color.b,
            v.color.a};
}

// ---- The edges ---------------------------------------------------------------------------------

// An edge from its upper corner p to its lower one q, crossed by rows between them: its x at a
// height is found by one multiply. Two triangles sharing the edge find the same x, so its
// pixels are drawn once.
struct EdgeWalk {
    float px = 0, py = 0, slope = 0;
    EdgeWalk(const SDL_FPoint& p, const SDL_FPoint& q)
        : px(p.x), py(p.y), slope(q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0) {}
    float XAt(float y) const { return px + (y - py) * slope; }
};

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

// ---- The spans ---------------------------------------------------------------------------------

// What every span of one triangle needs.
struct Paint {
    bool uniform = false;  // one colour at every corner
    uint32_t r = 0, g = 0, b = 0, a = 0;
    Plane pr, pg, pb, pa, pu, pv;  // colours scaled to 0..255 with the rounding half added
    const SDL_Surface* texture = nullptr;
};

// The texture's pixel nearest a texture coordinate.
[[gnu::always_inline]] inline uint32_t Texel(const SDL_Surface* t, float u, float v) {
    const int tx = std::clamp(static_cast<int>(u * static_cast<float>(t->w)), 0, t->w - 1);
    const int ty = std::clamp(static_cast<int>(v * static_cast<float>(t->h)), 0, t->h - 1);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) +
                                             static_cast<ptrdiff_t>(ty) * t->pitch)[tx];
}

// One colour, no texture: a fill when opaque, else one blend a pixel.
void SpanUniform(uint32_t* row, int from, int to, const Paint& p) {
    if (p.a == 255) {
        std::fill(row + from, row + to, 0xff000000u | p.r << 16 | p.g << 8 | p.b);
        return;
    }
    for (int x = from; x < to; ++x)
        Blend(row[x], p.r, p.g, p.b, p.a);
}

// Opaque corners of different colours, no texture: the pixels are written, not blended, and
// each is found from the span's start (not stepped), which the compiler vectorises.
void SpanShadedOpaque(uint32_t* row, int from, int to, float py, const Paint& p) {
    const float first = static_cast<float>(from) + 0.5f;
    const float r0 = p.pr.At(first, py), g0 = p.pg.At(first, py), b0 = p.pb.At(first, py);
    const float dr = p.pr.dx, dg = p.pg.dx, db = p.pb.dx;
    uint32_t* out = row + from;
    const int n = to - from;
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        out[i] = 0xff000000u | ChannelOfScaled(r0 + dr * fi) << 16 |
                 ChannelOfScaled(g0 + dg * fi) << 8 | ChannelOfScaled(b0 + db * fi);
    }
}

// Source over without a branch, each channel x / 255 rounded: the same pixel as Blend (an
// opaque source gives itself, a clear one what is there), and a loop of it vectorises.
[[gnu::always_inline]] inline uint32_t Over(uint32_t d, uint32_t r, uint32_t g, uint32_t b,
                                            uint32_t a) {
    const uint32_t keep = 255 - a;
    return Div255(a * 255 + (d >> 24) * keep) << 24 |
           Div255(r * a + ((d >> 16) & 0xff) * keep) << 16 |
           Div255(g * a + ((d >> 8) & 0xff) * keep) << 8 | Div255(b * a + (d & 0xff) * keep);
}

// Corners of different colours or opacities, no texture: one blend a pixel.
void SpanShadedBlend(uint32_t* row, int from, int to, float py, const Paint& p) {
    const float first = static_cast<float>(from) + 0.5f;
    const float r0 = p.pr.At(first, py), g0 = p.pg.At(first, py), b0 = p.pb.At(first, py);
    const float a0 = p.pa.At(first, py);
    const float dr = p.pr.dx, dg = p.pg.dx, db = p.pb.dx, da = p.pa.dx;
    uint32_t* out = row + from;
    const int n = to - from;
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        out[i] = Over(out[i], ChannelOfScaled(r0 + dr * fi), ChannelOfScaled(g0 + dg * fi),
                      ChannelOfScaled(b0 + db * fi), ChannelOfScaled(a0 + da * fi));
    }
}

// A texture, times one colour or the corners' colours: one blend a pixel, none for a
// see-through texel.
void SpanTextured(uint32_t* row, int from, int to, float py, const Paint& p) {
    const float first = static_cast<float>(from) + 0.5f;
    const float r0 = p.pr.At(first, py), g0 = p.pg.At(first, py), b0 = p.pb.At(first, py);
    const float a0 = p.pa.At(first, py), u0 = p.pu.At(first, py), v0 = p.pv.At(first, py);
    for (int x = from; x < to; ++x) {
        const float fi = static_cast<float>(x - from);
        uint32_t cr = p.r, cg = p.g, cb = p.b, ca = p.a;
        if (!p.uniform) {
            cr = ChannelOfScaled(r0 + p.pr.dx * fi);
            cg = ChannelOfScaled(g0 + p.pg.dx * fi);
            cb = ChannelOfScaled(b0 + p.pb.dx * fi);
            ca = ChannelOfScaled(a0 + p.pa.dx * fi);
        }
        // The texture's pixel times the colour, each channel in 8 bits.
        const uint32_t t = Texel(p.texture, u0 + p.pu.dx * fi, v0 + p.pv.dx * fi);
        ca = Div255(ca * (t >> 24));
        if (ca == 0) continue;
        Blend(row[x], Div255(cr * ((t >> 16) & 0xff)), Div255(cg * ((t >> 8) & 0xff)),
              Div255(cb * (t & 0xff)), ca);
    }
}

// ---- One triangle ------------------------------------------------------------------------------

Paint PaintOf(const Corner& a, const Corner& b, const Corner& c, const SDL_Surface* texture,
              const Weights& w) {
    Paint p;
    p.texture = texture;
    p.uniform = a.ir == b.ir && a.ir == c.ir && a.ig == b.ig && a.ig == c.ig && a.ib == b.ib &&
                a.ib == c.ib && a.ia == b.ia && a.ia == c.ia;
    p.r = a.ir, p.g = a.ig, p.b = a.ib, p.a = a.ia;
    if (!p.uniform) {
        p.pr = w.Of(a.r, b.r, c.r);
        p.pg = w.Of(a.g, b.g, c.g);
        p.pb = w.Of(a.b, b.b, c.b);
        p.pa = w.Of(a.a, b.a, c.a);
        for (Plane* plane : {&p.pr, &p.pg, &p.pb, &p.pa})
            plane->base += 0.5f;  // the rounding half, added once
    }
    if (texture) {
        p.pu = w.Of(a.u, b.u, c.u);
        p.pv = w.Of(a.v, b.v, c.v);
    }
    return p;
}

// The rows of a triangle between its corners (top to bottom), each handed to span as the
// pixels from, to of its row whose centres lie inside.
template <class Span>
void WalkRows(SDL_Surface* target, const SDL_Rect& clip, const SDL_FPoint& top,
              const SDL_FPoint& mid, const SDL_FPoint& bottom, int y0, int y1, Span&& span) {
    const EdgeWalk longEdge(top, bottom), upper(top, mid), lower(mid, bottom);
    const int clipRight = clip.x + clip.w;
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Where the long edge and the short edge of this height cross the row's centre.
        const float xLong = longEdge.XAt(py);
        const float xShort = py < mid.y ? upper.XAt(py) : lower.XAt(py);
        const int from = FirstCentreFrom(std::min(xLong, xShort), clip.x, clipRight);
        const int to = FirstCentreFrom(std::max(xLong, xShort), clip.x, clipRight);
        if (from >= to) continue;
        span(reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * target->pitch), from,
             to, py);
    }
}

void DrawTriangle(SDL_Surface* target, const SDL_Rect& clip, const Corner& a, const Corner& b,
                  const Corner& c, const SDL_Surface* texture) {
    const float area =
        (b.at.x - a.at.x) * (c.at.y - a.at.y) - (b.at.y - a.at.y) * (c.at.x - a.at.x);
    if (!(std::fabs(area) > 0)) return;               // degenerate (or not a number)
    if (a.ia == 0 && b.ia == 0 && c.ia == 0) return;  // see-through
    // Nothing of it on the clip: left out before any set-up.
    const float left = std::min({a.at.x, b.at.x, c.at.x}),
                right = std::max({a.at.x, b.at.x, c.at.x});
    if (right < static_cast<float>(clip.x) || left > static_cast<float>(clip.x + clip.w)) return;
    // Corners from top to bottom.
    const SDL_FPoint* p[3] = {&a.at, &b.at, &c.at};
    if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
    if (p[2]->y < p[1]->y) std::swap(p[1], p[2]);
    if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
    const SDL_FPoint &top = *p[0], &mid = *p[1], &bottom = *p[2];
    const int y0 = FirstCentreFrom(top.y, clip.y, clip.y + clip.h);
    const int y1 = FirstCentreFrom(bottom.y, clip.y, clip.y + clip.h);
    if (y0 >= y1) return;

    const Paint paint = PaintOf(a, b, c, texture, Weights(a.at, b.at, c.at, area));
    auto rows = [&](auto&& span) { WalkRows(target, clip, top, mid, bottom, y0, y1, span); };
    if (paint.uniform && !texture)
        rows([&](uint32_t* row, int from, int to, float) { SpanUniform(row, from, to, paint); });
    else if (texture)
        rows([&](uint32_t* row, int from, int to, float py) {
            SpanTextured(row, from, to, py, paint);
        });
    else if (a.ia == 255 && b.ia == 255 && c.ia == 255)
        rows([&](uint32_t* row, int from, int to, float py) {
            SpanShadedOpaque(row, from, to, py, paint);
        });
    else
        rows([&](uint32_t* row, int from, int to, float py) {
            SpanShadedBlend(row, from, to, py, paint);
        });
}

}  // namespace

void DrawTrianglesOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices,
                            int vertexCount, const int* indices, int indexCount,
                            const SDL_Surface* texture) {
    if (!target || !vertices) return;
    SDL_Rect area = clip;
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return;
    const int corners = indices ? indexCount : vertexCount;
    // Rows above or below the clip (another band's) are left before any set-up.
    const float clipTop = static_cast<float>(area.y) - 1,
                clipBottom = static_cast<float>(area.y + area.h) + 1;
    for (int i = 0; i + 2 < corners; i += 3) {
        const int ia = indices ? indices[i] : i, ib = indices ? indices[i + 1] : i + 1;
        const int ic = indices ? indices[i + 2] : i + 2;
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount ||
            ic >= vertexCount)
            continue;
        const float ya = vertices[ia].position.y, yb = vertices[ib].position.y,
                    yc = vertices[ic].position.y;
        if ((ya < clipTop && yb < clipTop && yc < clipTop) ||
            (ya > clipBottom && yb > clipBottom && yc > clipBottom))
            continue;
        DrawTriangle(target, area, CornerOf(vertices[ia]), CornerOf(vertices[ib]),
                     CornerOf(vertices[ic]), texture);
    }
}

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

// ---- Batches -----------------------------------------------------------------------------------

void TriangleBatch::Add(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, const SDL_Surface* texture) {
    if (!vertices || vertexCount <= 0) return;
    Mesh m{vertices_.size(), indices_.size(), vertexCount, indices ? indexCount : -1, texture};
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices) indices_.insert(indices_.end(), indices, indices + std::max(0, indexCount));
    meshes_.push_back(m);
}

void TriangleBatch::Draw(SDL_Surface* target, const SDL_Rect& clip) {
    for (const Mesh& m : meshes_)
        DrawTrianglesOnSurface(target, clip, vertices_.data() + m.firstVertex, m.vertexCount,
                               m.indexCount < 0 ? nullptr : indices_.data() + m.firstIndex,
                               std::max(0, m.indexCount), m.texture);
    vertices_.clear();
    indices_.clear();
    meshes_.clear();
}

}  // namespace Platform
