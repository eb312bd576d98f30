#pragma once
// AtlasRegion: a rectangle of a picture (an atlas page) that an attachment shows, with the
// material it is drawn with. Rectangles are in pixels from the page's top-left corner.

#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

struct AtlasRegion {
    SpriteRef page;                   // the picture the region lies on
    MaterialRef material;             // none: the default look
    int x = 0, y = 0;                 // top-left corner on the page, pixels
    int width = 0, height = 0;        // size on the page, pixels
    bool premultipliedAlpha = false;  // the page's colours are already multiplied by alpha

    // The whole of a picture as one region.
    static AtlasRegion Whole(SpriteRef picture, MaterialRef material);
    // Texture u (0..1 across the page) of a point fx (0..1) across the region.
    float U(float fx) const;
    // Texture v (0..1 down the page) of a point fy (0..1) down the region from its top.
    float V(float fy) const;
};

}  // namespace Platform
