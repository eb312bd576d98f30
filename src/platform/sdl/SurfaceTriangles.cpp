#include "platform/sdl/SurfaceTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

namespace {

// Sections: the triangle set-up, one pixel, the rows.

// ---- The triangle set-up -----------------------------------------------------------------------

// Twice the signed area of the triangle (a, b, p).
float Edge(const SDL_FPoint& a, const SDL_FPoint& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A value across the triangle as a plane: at = base + dx * x + dy * y.
struct Plane {
    float base = 0, dx = 0, dy = 0;
};

Plane PlaneOf(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float va, float vb,
              float vc, float area) {
    // The barycentric weights are edge functions over the (signed) area, linear in x and y.
    const float ax = (b.y - c.y) / area, ay = (c.x - b.x) / area;  // weight of a
    const float bx = (c.y - a.y) / area, by = (a.x - c.x) / area;  // weight of b
    const float cx = (a.y - b.y) / area, cy = (b.x - a.x) / area;  // weight of c
    Plane p;
    p.dx = va * ax + vb * bx + vc * cx;
    p.dy = va * ay + vb * by + vc * cy;
    p.base = va - p.dx * a.x - p.dy * a.y;
    return p;
}

// ---- One pixel ---------------------------------------------------------------------------------

[[gnu::always_inline]] inline uint32_t Channel(float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// x / 255 rounded, for x from 0 to 255 * 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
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

// ---- The rows ----------------------------------------------------------------------------------

struct Corner {
    SDL_FPoint at;
    float r, g, b, a, u, v;
};

Corner CornerOf(const SDL_Vertex& v) {
    return {v.position,         v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f,
            v.color.a / 255.0f, v.tex_coord.x,      v.tex_coord.y};
}

// x where the edge from p to q crosses the height y (p.y != q.y).
float CrossAt(const SDL_FPoint& p, const SDL_FPoint& q, float y) {
    return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

// The first pixel whose centre lies at or right of x (spans take their left end and leave
// their right one, rows their top and leave their bottom, so that triangles sharing an edge
// draw its pixels once).
int FirstCentreFrom(float x) {
    return static_cast<int>(std::ceil(x - 0.5f));
}

void DrawTriangle(SDL_Surface* target, const SDL_Rect& clip, const Corner& a, const Corner& b,
                  const Corner& c, const SDL_Surface* texture) {
    const float area = Edge(a.at, b.at, c.at.x, c.at.y);
    if (!(std::fabs(area) > 0)) return;  // degenerate (or not a number)
    // Corners from top to bottom.
    const SDL_FPoint* p[3] = {&a.at, &b.at, &c.at};
    std::sort(p, p + 3, [](const SDL_FPoint* l, const SDL_FPoint* r) { return l->y < r->y; });
    const SDL_FPoint &top = *p[0], &mid = *p[1], &bottom = *p[2];
    const int y0 = std::max(clip.y, FirstCentreFrom(top.y));
    const int y1 = std::min(clip.y + clip.h, FirstCentreFrom(bottom.y));
    if (y0 >= y1) return;

    // Mesh colours are most often the same at every corner: one colour for the whole triangle.
    const bool uniform = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b &&
                         a.b == c.b && a.a == b.a && a.a == c.a;
    const uint32_t ur = Channel(a.r), ug = Channel(a.g), ub = Channel(a.b), ua = Channel(a.a);
    if (uniform && ua == 0) return;
    const Plane pr = PlaneOf(a.at, b.at, c.at, a.r, b.r, c.r, area);
    const Plane pg = PlaneOf(a.at, b.at, c.at, a.g, b.g, c.g, area);
    const Plane pb = PlaneOf(a.at, b.at, c.at, a.b, b.b, c.b, area);
    const Plane pa = PlaneOf(a.at, b.at, c.at, a.a, b.a, c.a, area);
    const Plane pu = PlaneOf(a.at, b.at, c.at, a.u, b.u, c.u, area);
    const Plane pv = PlaneOf(a.at, b.at, c.at, a.v, b.v, c.v, area);
    const int tw = texture ? texture->w : 0, th = texture ? texture->h : 0;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    const uint32_t opaque = 0xff000000u | ur << 16 | ug << 8 | ub;

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Where the long edge and the short edge of this height cross the row's centre.
        const float xLong = CrossAt(top, bottom, py);
        const float xShort = py < mid.y ? CrossAt(top, mid, py) : CrossAt(mid, bottom, py);
        const int from = std::max(clip.x, FirstCentreFrom(std::min(xLong, xShort)));
        const int to = std::min(clip.x + clip.w, FirstCentreFrom(std::max(xLong, xShort)));
        if (from >= to) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<ptrdiff_t>(y) * target->pitch);
        const float first = static_cast<float>(from) + 0.5f;
        float u = pu.base + pu.dy * py + pu.dx * first, v = pv.base + pv.dy * py + pv.dx * first;
        const float du = pu.dx, dv = pv.dx;
        auto texel = [&]() {
            const int tx = std::clamp(static_cast<int>(u * fw), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(v * fh), 0, th - 1);
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(texture->pixels) +
                                                     static_cast<ptrdiff_t>(ty) *
                                                         texture->pitch)[tx];
        };
        if (uniform && !texture) {
            if (ua == 255) {
                std::fill(row + from, row + to, opaque);
            } else {
                for (int x = from; x < to; ++x)
                    Blend(row[x], ur, ug, ub, ua);
            }
            continue;
        }
        if (uniform) {
            for (int x = from; x < to; ++x, u += du, v += dv) {
                // The texture's pixel times the colour, each channel in 8 bits.
                const uint32_t t = texel();
                const uint32_t al = Div255(ua * (t >> 24));
                if (al == 0) continue;
                Blend(row[x], Div255(ur * ((t >> 16) & 0xff)), Div255(ug * ((t >> 8) & 0xff)),
                      Div255(ub * (t & 0xff)), al);
            }
            continue;
        }
        float r = pr.base + pr.dy * py + pr.dx * first, g = pg.base + pg.dy * py + pg.dx * first;
        float bl = pb.base + pb.dy * py + pb.dx * first, al = pa.base + pa.dy * py + pa.dx * first;
        for (int x = from; x < to;
             ++x, u += du, v += dv, r += pr.dx, g += pg.dx, bl += pb.dx, al += pa.dx) {
            uint32_t cr = Channel(r), cg = Channel(g), cb = Channel(bl), ca = Channel(al);
            if (texture) {
                const uint32_t t = texel();
                ca = Div255(ca * (t >> 24));
                cr = Div255(cr * ((t >> 16) & 0xff));
                cg = Div255(cg * ((t >> 8) & 0xff));
                cb = Div255(cb * (t & 0xff));
            }
            if (ca == 0) continue;
            Blend(row[x], cr, cg, cb, ca);
        }
    }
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
    for (int i = 0; i + 2 < corners; i += 3) {
        const int ia = indices ? indices[i] : i, ib = indices ? indices[i + 1] : i + 1;
        const int ic = indices ? indices[i + 2] : i + 2;
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount ||
            ic >= vertexCount)
            continue;
        DrawTriangle(target, area, CornerOf(vertices[ia]), CornerOf(vertices[ib]),
                     CornerOf(vertices[ic]), texture);
    }
}

}  // namespace Platform
