#pragma once
// ShapeMask: the pictures made in code (ellipse, rounded rectangle, triangle) as coverage, the
// same for every backend: each pixel's opacity from its signed distance to the shape, smoothed
// over one pixel so that edges do not stair-step.

#include <algorithm>
#include <cstdint>

#include "platform/ui/Sprite.h"

namespace Platform {

// Signed distance in pixels from the point (px, py) (from the top-left corner) to the shape
// filling a w x h box; negative inside. File, Rect and Packed count as filled everywhere.
float ShapeDistance(Sprite::Shape shape, float px, float py, float w, float h);
// v (0 to 255) rounded to the nearest whole number, halves up: what std::lround gives, without
// its library call for every pixel (in double, where v + 0.5 is exact).
inline uint8_t RoundedByte(float v) {
    return static_cast<uint8_t>(static_cast<double>(v) + 0.5);
}
// Coverage 0..255 of a pixel from its signed distance.
inline uint8_t ShapeCoverage(float signedDistance) {
    const float c = std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
    return RoundedByte(c * 255);
}

}  // namespace Platform
