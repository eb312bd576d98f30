#pragma once
// SurfaceVertex: a triangle's corner as the software triangle code takes it (SurfaceTriangles,
// SurfaceFans), and the choice of span code. Internal to the SDL backend.

#include <cstdint>

namespace Platform {

// A point on the target in pixels, a texture coordinate (0 to 1 across the texture) and a
// colour as 0xAARRGGBB.
struct SurfaceVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t argb = 0;
};

// The span code to draw with: the vector code where it is built (else plain), or plain C++.
enum class SpanCode { Best, Plain };

}  // namespace Platform
