#pragma once
// Image: a picture display with a colour, a material, a horizontal fill amount and a native
// size. Without a sprite it shows a plain rectangle of its colour.

#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

class Image : public ComponentBase<Image, Graphic> {
  public:
    SpriteRef sprite;
    MaterialRef material;  // none: the default look
    float fillAmount = 1;  // 0..1, the part shown from the left

    // Resizes the element to its sprite's size in pixels (no sprite: unchanged).
    void SetNativeSize();
    void Draw(DrawContext& ctx) const override;
};

}  // namespace Platform
