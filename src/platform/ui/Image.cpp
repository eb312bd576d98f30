/*
 * Turns the element's world rectangle into one quad item in screen pixels and appends it to the
 * frame's list.
 */
#include "platform/ui/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/DrawList.h"

namespace Platform {

void Image::SetNativeSize() {
    if (!sprite) return;
    size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::Draw(DrawContext& ctx) const {
    const Rect r = WorldRect();
    const Vec2 corner = ctx.ToScreen({r.x, r.y, 0});
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.x = corner.x;
    item.y = corner.y;
    item.w = r.w * ctx.scale;
    item.h = r.h * ctx.scale;
    item.color = color;
    // Fades only the item's copy, so the component's own colour does not darken from frame to
    // frame.
    item.color.a *= ctx.alpha;
    item.sprite = sprite.get();
    item.material = material.get();
    item.fillAmount = fillAmount;
    ctx.list.items.push_back(item);
}

}  // namespace Platform
