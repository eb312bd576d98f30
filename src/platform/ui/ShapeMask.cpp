#include "platform/ui/ShapeMask.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

float EllipseDistance(float px, float py, float w, float h) {
    const float rx = w * 0.5f, ry = h * 0.5f;
    const float dx = (px - rx) / rx, dy = (py - ry) / ry;
    // Scaled radial distance, turned back into pixels by the smaller radius.
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

float RoundRectDistance(float px, float py, float w, float h) {
    const float r = std::min(w, h) * 0.25f;
    const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A triangle with its apex at the top centre and its base along the bottom edge.
float TriangleDistance(float px, float py, float w, float h) {
    // Edges as lines a*x + b*y + c = 0 with (a, b) of unit length, positive outside.
    auto edge = [&](float x0, float y0, float x1, float y1) {
        const float a = y1 - y0, b = x0 - x1;
        const float len = std::sqrt(a * a + b * b);
        return (a * (px - x0) + b * (py - y0)) / len;
    };
    const float left = edge(0, h, w * 0.5f, 0);   // base-left corner up to the apex
    const float right = edge(w * 0.5f, 0, w, h);  // apex down to the base-right corner
    const float base = py - h;                    // below the base is outside
    return std::max({left, right, base});
}

}  // namespace

float ShapeDistance(Sprite::Shape shape, float px, float py, float w, float h) {
    switch (shape) {
        case Sprite::Shape::Ellipse:
            return EllipseDistance(px, py, w, h);
        case Sprite::Shape::RoundRect:
            return RoundRectDistance(px, py, w, h);
        case Sprite::Shape::Triangle:
            return TriangleDistance(px, py, w, h);
        case Sprite::Shape::File:
        case Sprite::Shape::Rect:
        case Sprite::Shape::Packed:
            break;
    }
    return -1;
}

}  // namespace Platform
