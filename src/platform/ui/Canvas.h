#pragma once
// Canvas: the root of the user interface. Objects under it are interface objects, laid out in
// reference pixels of a 1920 x 1080 screen with the origin at the centre; the renderer scales
// that screen to fit the window.

#include "platform/engine/Component.h"

namespace Platform {

class Canvas : public ComponentBase<Canvas> {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
};

}  // namespace Platform
