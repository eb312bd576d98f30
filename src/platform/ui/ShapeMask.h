#pragma once
// ShapeMask: the pictures made in code (ellipse, rounded rectangle, triangle) as coverage, the
// same for every backend: each pixel's opacity from its signed distance to the shape, smoothed
// over one pixel so that edges do not stair-step.

#include <cstdint>

#include "platform/ui/Sprite.h"

namespace Platform {

// Signed distance in pixels from the point (px, py) (from the top-left corner) to the shape
// filling a w x h box; negative inside. File, Rect and Packed count as filled everywhere.
float ShapeDistance(Sprite::Shape shape, float px, float py, float w, float h);
// Coverage 0..255 of a pixel from its signed distance.
uint8_t ShapeCoverage(float signedDistance);

}  // namespace Platform
