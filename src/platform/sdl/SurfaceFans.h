#pragma once
// SurfaceFans: see-through fans of one colour (a soft ellipse fading from its centre to clear,
// such as a ground shadow) drawn from kept masks. A fan drawn many times at one size is the same
// picture each time, so after its second sighting it is drawn once into a mask of its pixels'
// opacities and from then on blended from the mask, row by row, instead of triangle by triangle.
// A mask is made for the fan's place within a pixel to a quarter of a pixel: the picture lies at
// most an eighth of a pixel from the triangles'. Internal to the SDL backend.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SurfaceVertex.h"

namespace Platform {

class FanMasks {
  public:
    // Fans of fewer triangles are drawn as they come.
    static constexpr int kMinTriangles = 8;
    // More masks than this and all are dropped (the fans' sizes keep changing).
    static constexpr size_t kMostMasks = 512;

    // When the triangles from indices on (three indices each, at most triangles of them) begin
    // with a fan of at least kMinTriangles triangles around their first corner, all of one
    // colour, not all opaque, and a mask of it is kept, blends the fan on target inside clip from
    // the mask and returns how many triangles it drew; else returns 0 (draw them as they are).
    int Draw(SDL_Surface* target, const SDL_Rect& clip, const SurfaceVertex* vertices,
             uint32_t vertexCount, const uint32_t* indices, int triangles,
             SpanCode code = SpanCode::Best);
    // How many masks are kept.
    size_t size() const { return masks_.size(); }

  private:
    struct Mask {
        std::vector<int32_t> key;
        int sightings = 0;
        int width = 0, height = 0, stride = 0;
        int left = 0, top = 0;         // the mask's first pixel from the centre's pixel
        std::vector<uint32_t> pixels;  // the fan's colour with each pixel's opacity
        std::vector<int> first, last;  // each row's pixels that are not clear
    };

    int FanLength(const SurfaceVertex* vertices, uint32_t vertexCount, const uint32_t* indices,
                  int triangles) const;
    void MakeMask(Mask& mask, const SurfaceVertex* vertices, const uint32_t* indices, int fan,
                  float fracX, float fracY) const;
    void Blend(SDL_Surface* target, const SDL_Rect& clip, const Mask& mask, int x, int y,
               SpanCode code) const;

    std::unordered_map<uint64_t, Mask> masks_;
    std::vector<int32_t> key_;  // the key being looked up, kept for its room
};

}  // namespace Platform
