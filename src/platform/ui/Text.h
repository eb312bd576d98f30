#pragma once
// Text: a label. Its rectangle is the box the text is laid out in.

#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

class Text : public ComponentBase<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32;
    int align = 0;  // -1 left, 0 centre, 1 right

    void Draw(DrawContext& ctx) const override;
};

// How much a backend enlarges a text made at `made` pixels and `width` pixels wide when the
// item asks for `wanted` pixels in a box `boxWidth` wide: up to the size asked for beyond the
// largest font size a backend makes, and smaller to fit a text wider than its box (a long
// name on a button's plate).
inline float TextDrawScale(float wanted, int made, float width, float boxWidth) {
    float grow = made > 0 && wanted > made ? wanted / made : 1;
    if (width * grow > boxWidth && boxWidth > 0 && width > 0) grow = boxWidth / width;
    return grow;
}

}  // namespace Platform
