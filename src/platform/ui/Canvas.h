#pragma once
// Canvas: the root of the user interface. Objects under it are interface objects, laid out in
// reference pixels with the origin at the screen's centre. The screen is the 1920 x 1080 design
// screen grown along the display's longer side to the display's shape: a 20:9 phone's is
// 2400 x 1080, a nearly square window's 1920 x 1778. The renderer scales it to fill the window,
// so there are no bars; what is anchored to an edge follows that edge.

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace Platform {

class Canvas : public ComponentBase<Canvas> {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // The screen in reference pixels for a display of width x height pixels: the design
    // screen, fitted whole, plus what the display's shape adds along one side.
    static Vec2 ScreenSizeFor(float width, float height) {
        if (!(width > 0 && height > 0)) return {kReferenceWidth, kReferenceHeight};
        // The side that limits the fit keeps its design length exactly.
        if (width * kReferenceHeight <= height * kReferenceWidth)
            return {kReferenceWidth, height * kReferenceWidth / width};
        return {width * kReferenceHeight / height, kReferenceHeight};
    }
};

}  // namespace Platform
