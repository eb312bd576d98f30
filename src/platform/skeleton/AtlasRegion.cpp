/*
 * Maps positions within a region to texture coordinates on its page, counting a missing or
 * zero-sized page as one pixel so that the division stays valid.
 */
#include "platform/skeleton/AtlasRegion.h"

namespace Platform {

AtlasRegion AtlasRegion::Whole(SpriteRef picture, MaterialRef material) {
    AtlasRegion r;
    r.width = picture ? picture->width : 0;
    r.height = picture ? picture->height : 0;
    // Moved only after the size is read, because the move may empty picture.
    r.page = std::move(picture);
    r.material = std::move(material);
    return r;
}

float AtlasRegion::U(float fx) const {
    const float pageW = page && page->width > 0 ? static_cast<float>(page->width) : 1;
    return (static_cast<float>(x) + fx * static_cast<float>(width)) / pageW;
}

float AtlasRegion::V(float fy) const {
    const float pageH = page && page->height > 0 ? static_cast<float>(page->height) : 1;
    return (static_cast<float>(y) + fy * static_cast<float>(height)) / pageH;
}

}  // namespace Platform
