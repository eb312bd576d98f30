#pragma once
// Letterbox: how the screen of reference pixels lies in a window or picture. The screen is the
// 1920 x 1080 design screen grown along the longer side to the window's shape
// (Canvas::ScreenSizeFor), so it fills the window whole and there are no bars. Window pixels
// have their origin at the top left with y down; reference pixels at the bottom left with y up.

#include "platform/engine/Vec3.h"

namespace Platform {

struct Letterbox {
    static constexpr float kReferenceWidth = 1920;  // the design screen, always inside
    static constexpr float kReferenceHeight = 1080;

    float x = 0, y = 0;             // top-left corner of the screen in window pixels
    float scale = 1;                // window pixels per reference pixel
    float width = kReferenceWidth;  // the screen in reference pixels
    float height = kReferenceHeight;

    // The screen of a window of width x height pixels.
    static Letterbox Fit(float width, float height);

    // The screen's size in reference pixels.
    Vec2 ScreenSize() const { return {width, height}; }
    // Width and height of the screen in window pixels.
    float Width() const { return width * scale; }
    float Height() const { return height * scale; }
    // A window pixel as a reference pixel.
    Vec2 ToReference(Vec2 window) const;
    // A reference pixel as a window pixel.
    Vec2 ToWindow(Vec2 reference) const;
    // True when a reference pixel lies on the screen (edges included).
    bool OnScreen(Vec2 reference) const;
    // The nearest point of the screen.
    Vec2 ClampToScreen(Vec2 reference) const;
};

}  // namespace Platform
