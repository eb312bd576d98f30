#pragma once
// SurfaceTriangles: draws textured, vertex-coloured triangles straight onto a 32-bit ARGB
// surface, blended the way SDL_BLENDMODE_BLEND blends (source over, the texture's pixel times
// the interpolated vertex colour). The software canvas draws meshes with it: SDL's own software
// path for SDL_RenderGeometry blends pixel by pixel through a general routine and took most of
// a battle frame. Pixels are covered when their centre lies inside a triangle (edges shared by
// two triangles are drawn once); textures are sampled at the nearest pixel. The rows are drawn
// by SurfaceSpans (vector code where the processor has it). Internal to the SDL backend.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SurfaceFans.h"
#include "platform/sdl/SurfaceVertex.h"

namespace Platform {

// Draws the triangles of vertices (three per triangle, or three indices per triangle when
// indices is not null; a triangle with an index outside the vertices is left out) on target,
// inside clip. texture (ARGB8888, may be null for plain colour) is read at the vertices' texture
// coordinates. Both surfaces must be ARGB8888; target must not need locking (a software
// surface). With fans, see-through fans of one colour are drawn from the masks it keeps
// (SurfaceFans.h).
void DrawTrianglesOnSurface(SDL_Surface* target, const SDL_Rect& clip,
                            const SurfaceVertex* vertices, int vertexCount, const uint32_t* indices,
                            int indexCount, const SDL_Surface* texture,
                            SpanCode code = SpanCode::Best, FanMasks* fans = nullptr);

// Meshes gathered to be drawn together, in the order they came (their vertices and indices
// kept in buffers that keep their room from frame to frame).
class TriangleBatch {
  public:
    // Adds a mesh of vertexCount vertices (indices as DrawTrianglesOnSurface takes them) and
    // returns where its vertices are to be written; valid until the next Add or Draw.
    SurfaceVertex* Add(int vertexCount, const uint32_t* indices, int indexCount,
                       const SDL_Surface* texture);
    bool empty() const { return meshes_.empty(); }
    // Draws the meshes in order on target inside clip, and empties the batch.
    void Draw(SDL_Surface* target, const SDL_Rect& clip);
    // Copies the picture below (of target's size, its rows of target->w pixels one after the
    // other) onto target and draws the meshes over it as Draw does: band by band of rows, each
    // band copied just before the meshes' triangles on it are drawn, while its rows are still in
    // the processor's cache.
    void DrawOver(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* below);

  private:
    static constexpr int kBandRows = 64;
    struct Mesh {
        size_t firstVertex, firstIndex;
        int vertexCount, indexCount;  // indexCount -1: no indices
        const SDL_Surface* texture;
        SDL_Rect bounds{};  // its pixels' rows and columns on the target, found when drawn
    };
    void FindBounds(const SDL_Rect& area);
    void DrawMeshOn(const Mesh& m, SDL_Surface* target, const SDL_Rect& clip);
    void Clear();

    std::vector<SurfaceVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Mesh> meshes_;
    FanMasks fans_;
};

}  // namespace Platform
