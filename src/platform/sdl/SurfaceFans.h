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
    // More masks than this, or masks of more pixels in all than the next, and all are dropped
    // (the fans' sizes keep changing). A moving battle of 200 units makes about a thousand masks
    // of a few thousand pixels each in its first seconds: they are kept.
    static constexpr size_t kMostMasks = 8192;
    static constexpr size_t kMostMaskPixels = size_t{1} << 22;  // 16 MB of masks

    // When the triangles from indices on (three indices each, at most triangles of them) begin
    // with a fan of at least kMinTriangles triangles around their first corner, all of one
    // colour, not all opaque, and a mask of it is kept, blends the fan on target inside clip from
    // the mask and returns how many triangles it drew; else returns 0 (draw them as they are).
    int Draw(SDL_Surface* target, const SDL_Rect& clip, const SurfaceVertex* vertices,
             uint32_t vertexCount, const uint32_t* indices, int triangles,
             SpanCode code = SpanCode::Best);
    // How many masks are kept.
    size_t size() const { return masks_.size(); }

    // A mesh drawn band by band meets its fans once a band. Record: from now on every fan Draw
    // blends from a mask is kept with its place, and the first one's number is returned.
    // Recall: a fan met at the indices of the next one kept of count from first on is blended
    // from its mask at its place, without its key being made and looked up again. Stop ends
    // either; Forget also lets go of the fans kept (their meshes' vertices are gone).
    size_t Record();
    void Recall(size_t first, size_t count);
    size_t Recorded() const { return placed_.size(); }
    void Stop() { memory_ = Memory::Off; }
    void Forget();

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

    // A fan blended from a mask on a mesh's first band.
    struct Placed {
        const uint32_t* indices;
        const Mask* mask;  // null once the masks were dropped
        int fan, x, y;
    };
    enum class Memory { Off, Recording, Recalling };

    std::unordered_map<uint64_t, Mask> masks_;
    size_t maskPixels_ = 0;     // the pixels of every mask kept
    std::vector<int32_t> key_;  // the key being looked up, kept for its room
    std::vector<Placed> placed_;
    Memory memory_ = Memory::Off;
    size_t recallAt_ = 0, recallEnd_ = 0;
};

}  // namespace Platform
