#pragma once
// Ez's picture member: sizing an interface picture within bounds.

namespace Platform {
class Image;
}

namespace Kolvar {

class EzImage {
  public:
    // Sizes img to its picture's pixel size, then caps the width at mX and the height at mY
    // separately (the aspect ratio is not kept). Throws std::invalid_argument for no image.
    static void SetNativeSize(Platform::Image* img, float mX, float mY);
};

}  // namespace Kolvar
