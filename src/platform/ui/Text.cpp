/*
 * Turns a label into one text item of the draw list, its box and font size scaled alike.
 */
#include "platform/ui/Text.h"

#include "platform/ui/DrawList.h"

namespace Platform {

void Text::Draw(DrawContext& ctx) const {
    if (text.empty()) return;
    const Rect r = WorldRect();
    const Vec2 corner = ctx.ToScreen({r.x, r.y, 0});
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.x = corner.x;
    item.y = corner.y;
    item.w = r.w * ctx.scale;
    item.h = r.h * ctx.scale;
    item.color = color;
    item.color.a *= ctx.alpha;
    // The item points at this component's string, which must stay unchanged until the list is
    // drawn.
    item.text = &text;
    item.fontSize = fontSize * ctx.scale;
    item.align = align;
    ctx.list.items.push_back(item);
}

}  // namespace Platform
