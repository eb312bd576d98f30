/*
 * Resets an image to its native size, then only ever shrinks it: 400x100 within bounds of 200x200
 * becomes 200x100.
 */
#include "util/EzImage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Image.h"

namespace Kolvar {

void EzImage::SetNativeSize(Platform::Image* img, float mX, float mY) {
    if (img == nullptr) throw std::invalid_argument("SetNativeSize needs an image to size");
    img->SetNativeSize();
    img->size.x = std::min(img->size.x, mX);
    img->size.y = std::min(img->size.y, mY);
}

}  // namespace Kolvar
