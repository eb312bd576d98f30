#pragma once
// SurfaceBlits: plain rectangles and pictures blended straight onto a 32-bit ARGB software
// surface, where SDL's own software blits take several times longer. Internal to the SDL
// backend.

#include <SDL.h>

#include <cstdint>

namespace Platform {

// Blends a rectangle of one colour (alpha from 1 to 254) over target inside clip, with the very
// pixels SDL's software renderer gives it: x, y, width and height truncated to whole pixels (a
// width or height under one pixel is one), the colour premultiplied by its alpha and each term
// truncated, the alpha channel added the same way. SDL's own blended fill takes several times
// longer.
void BlendRectOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_FRect& rect,
                        SDL_Color color);

// Blends the part from of picture (ARGB8888), each pixel times colour (0xAARRGGBB; white leaves
// it as it is), over target with from's first pixel at (x, y), inside clip, with the pixels
// SDL's software renderer gives a blended picture: the pixel times the colour, its colour times
// its opacity, plus what is there times what the opacity leaves, each term truncated.
void BlitOnSurface(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                   const SDL_Rect& from, int x, int y, uint32_t colour);

}  // namespace Platform
