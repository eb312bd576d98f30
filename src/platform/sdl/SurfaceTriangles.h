#pragma once
// SurfaceTriangles: draws textured, vertex-coloured triangles straight onto a 32-bit ARGB
// surface, blended the way SDL_BLENDMODE_BLEND blends (source over, the texture's pixel times
// the interpolated vertex colour). The software canvas draws meshes with it: SDL's own software
// path for SDL_RenderGeometry blends pixel by pixel through a general routine and took most of
// a battle frame. Pixels are covered when their centre lies inside a triangle (edges shared by
// two triangles are drawn once); textures are sampled at the nearest pixel. Internal to the SDL
// backend.

#include <SDL.h>

namespace Platform {

// Draws the triangles of vertices (three per triangle, or three indices per triangle when
// indices is not null) on target, inside clip. texture (ARGB8888, may be null for plain
// colour) is read at the vertices' texture coordinates (0 to 1 across it). Both surfaces must
// be ARGB8888; target must not need locking (a software surface).
void DrawTrianglesOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices,
                            int vertexCount, const int* indices, int indexCount,
                            const SDL_Surface* texture);

}  // namespace Platform
