#pragma once
// Drawing helpers the battle's looks share: colour arithmetic and MeshWriter, which writes one
// mesh item of world points (quads, lines, triangles, ellipses, crescents) into a frame's draw
// list.

#include <cmath>
#include <cstdint>

#include "platform/engine/Vec3.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawList.h"

namespace Kolvar {

inline constexpr float kPi = 3.14159265f;

inline Platform::Color WithAlpha(Platform::Color c, float a) {
    c.a *= a;
    return c;
}

inline Platform::Color Mix(Platform::Color a, Platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Writes one mesh item of world points into a frame's draw list; the item is added when the
// writer goes out of scope, if it holds any triangle.
class MeshWriter {
  public:
    explicit MeshWriter(Platform::DrawContext& ctx) : ctx_(ctx) {
        item_.kind = Platform::DrawItem::Kind::Mesh;
        item_.color = Platform::Color{1, 1, 1, ctx.alpha};
        item_.firstVertex = static_cast<uint32_t>(ctx.list.vertices.size());
        item_.firstIndex = static_cast<uint32_t>(ctx.list.indices.size());
    }
    ~MeshWriter() {
        item_.vertexCount = static_cast<uint32_t>(ctx_.list.vertices.size()) - item_.firstVertex;
        item_.indexCount = static_cast<uint32_t>(ctx_.list.indices.size()) - item_.firstIndex;
        if (item_.indexCount > 0) ctx_.list.items.push_back(item_);
    }
    MeshWriter(const MeshWriter&) = delete;
    MeshWriter& operator=(const MeshWriter&) = delete;

    // A vertex at a world point; its number within the item.
    uint32_t V(float x, float y, Platform::Color c) {
        const Platform::Vec2 p = ctx_.ToScreen({x, y, 0});
        ctx_.list.vertices.push_back({p.x, p.y, 0, 0, c});
        return static_cast<uint32_t>(ctx_.list.vertices.size()) - 1 - item_.firstVertex;
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        ctx_.list.indices.push_back(a);
        ctx_.list.indices.push_back(b);
        ctx_.list.indices.push_back(c);
    }
    void Quad(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 c, Platform::Vec2 d,
              Platform::Color ca, Platform::Color cb, Platform::Color cc, Platform::Color cd) {
        const uint32_t i = V(a.x, a.y, ca), j = V(b.x, b.y, cb), k = V(c.x, c.y, cc),
                       l = V(d.x, d.y, cd);
        Tri(i, j, k);
        Tri(i, k, l);
    }
    void Quad(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 c, Platform::Vec2 d,
              Platform::Color color) {
        Quad(a, b, c, d, color, color, color, color);
    }
    // A bar of a width from a to b, with a colour at each end.
    void Line(Platform::Vec2 a, Platform::Vec2 b, float width, Platform::Color ca,
              Platform::Color cb) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.001f);
        const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
        Quad({a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny},
             ca, ca, cb, cb);
    }
    void Triangle(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 c, Platform::Color color) {
        Tri(V(a.x, a.y, color), V(b.x, b.y, color), V(c.x, c.y, color));
    }
    // An ellipse with a centre colour fading to an edge colour.
    void Ellipse(float cx, float cy, float rx, float ry, Platform::Color centre,
                 Platform::Color edge, int n = 16) {
        const uint32_t c = V(cx, cy, centre);
        uint32_t first = 0, prev = 0;
        for (int i = 0; i <= n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
            const uint32_t v =
                i < n ? V(cx + rx * std::cos(a), cy + ry * std::sin(a), edge) : first;
            if (i == 0) first = v;
            if (i > 0) Tri(c, prev, v);
            prev = v;
        }
    }
    // A band along an arc of radius r from angle a0 to a1 (radians), thinning to its ends.
    void Crescent(float cx, float cy, float r, float width, float a0, float a1,
                  Platform::Color color, int n = 12) {
        uint32_t pi = 0, po = 0;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float a = a0 + (a1 - a0) * t;
            const float w = width * std::sin(kPi * t);
            const Platform::Color c = WithAlpha(color, 0.35f + 0.65f * t);
            const uint32_t in =
                V(cx + (r - w / 2) * std::cos(a), cy + (r - w / 2) * std::sin(a), c);
            const uint32_t out =
                V(cx + (r + w / 2) * std::cos(a), cy + (r + w / 2) * std::sin(a), c);
            if (i > 0) {
                Tri(pi, po, out);
                Tri(pi, out, in);
            }
            pi = in;
            po = out;
        }
    }

  private:
    Platform::DrawContext& ctx_;
    Platform::DrawItem item_;
};

}  // namespace Kolvar
