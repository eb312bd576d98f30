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

}  // namespace Platform
