#pragma once
// Letterbox: where the 1920 x 1080 reference screen lies in a window or picture of another
// size. The screen is scaled to fit whole and centred; the rest shows as bars. Window pixels
// have their origin at the top left with y down; reference pixels at the bottom left with y up.

#include "platform/engine/Vec3.h"

namespace Platform {

struct Letterbox {
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    float x = 0, y = 0;  // top-left corner of the reference screen in window pixels
    float scale = 1;     // window pixels per reference pixel

    // The fit of the reference screen into a window of width x height pixels.
    static Letterbox Fit(float width, float height);

    // Width and height of the reference screen in window pixels.
    float Width() const { return kReferenceWidth * scale; }
    float Height() const { return kReferenceHeight * scale; }
    // A window pixel as a reference pixel (outside 0..1920 x 0..1080 when on a bar).
    Vec2 ToReference(Vec2 window) const;
    // A reference pixel as a window pixel.
    Vec2 ToWindow(Vec2 reference) const;
    // True when a reference pixel lies on the reference screen (edges included).
    static bool OnScreen(Vec2 reference);
    // The nearest point of the reference screen.
    static Vec2 ClampToScreen(Vec2 reference);
};

}  // namespace Platform
