/*
 * Fits the editor's top bar, the inspector bar under it and the field's top edge to the screen.
 * Fit runs at the start and on each update, and goes on to LayOut only when the button height or
 * the screen width has changed. LayOut places the top bar, has LayOutBelow do the inspector's row,
 * and moves the field's edge by the growth of both. The sizes as built are recorded before they
 * are first changed, and later layouts start from those records, so repeated resizing doesn't add
 * up.
 */
#include "app/EditorBar.h"

#include <algorithm>

#include "editor/WorldEditor.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace Kolvar {

void EditorBarFit::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(items);
    visit(others);
    visit(back);
    visit(below);
    visit(world);
    visit(belowItems);
    visit(belowBack);
}

// Shapes from 1.5 to 2 inclusive count as desktop, as does a display whose points per pixel are
// not known to be positive. Otherwise, if touchPoints were 44, 0.5 points per pixel would give 88,
// and 0.25 would give 176, cut to 140.
float EditorBarFit::ButtonHeightFor(Platform::Vec2 screen, float pointsPerPixel) {
    const float aspect = screen.x / screen.y;
    const bool phone = aspect > 2.0f || aspect < 1.5f;
    if (!phone || !(pointsPerPixel > 0)) return kButtonHeight;
    return std::clamp(GetTheme().sizes.touchPoints / pointsPerPixel, kButtonHeight,
                      kMostButtonHeight);
}

void EditorBarFit::Fit() {
    const Platform::Engine* engine = gameObject()->scene()->engine();
    if (!engine) return;
    const float height = ButtonHeightFor(engine->ScreenSize(), engine->PointsPerPixel());
    // The width is compared as well as the height, because the inspector's row is placed from the
    // screen's left edge.
    if (height == shown_ && engine->ScreenSize().x == shownWidth_) return;
    shownWidth_ = engine->ScreenSize().x;
    // A shown_ of 0 marks the first layout, as the height is never below kButtonHeight. A missing
    // button is recorded with width 0 so that otherWidths_ keeps the same indexes as others.
    if (shown_ == 0) {
        if (world && world->fieldBounds) baseTop_ = world->fieldBounds->top;
        for (EasyButton* b : others)
            otherWidths_.push_back(b && b->img ? b->img->size.x : 0);
    }
    shown_ = height;
    LayOut(height);
}

void EditorBarFit::LayOut(float height) {
    const float grow = height - kButtonHeight;
    auto size = [height](EasyButton* b, float width) {
        if (b && b->img) b->img->size = {std::max(width, height), height};
    };
    // x is the left edge of the next item, while positions are centres. With left -945, no extra
    // gap and a button 120 wide, the centre is -885 and the next item starts at -815. Missing
    // entries in widths or gapsBefore count as 0.
    float x = left;
    for (size_t i = 0; i < items.size(); ++i) {
        Platform::GameObject* item = items[i];
        x += i < gapsBefore.size() ? gapsBefore[i] : 0;
        float width = i < widths.size() ? widths[i] : 0;
        if (auto* button = item->GetComponent<EasyButton>()) {
            size(button, width);
            width = std::max(width, height);
        }
        const Platform::Vec3 at = item->LocalPosition();
        item->SetLocalPosition({x + width / 2, at.y, at.z});
        x += width + gap;
    }
    // The others keep their distance from the screen's edge as they grow.
    for (size_t i = 0; i < others.size() && i < otherWidths_.size(); ++i) {
        size(others[i], otherWidths_[i]);
        if (auto* anchor = others[i]->GetComponent<Platform::Anchor>())
            anchor->spec.margin.x = -left - 960 + std::max(otherWidths_[i], height) / 2;
    }
    // The bar holds its buttons with the desktop bar's margin; what is under it moves down.
    if (back) back->size.y = kBarHeight + grow;
    if (auto* anchor = gameObject()->GetComponent<Platform::Anchor>())
        anchor->spec.margin.y = (kBarHeight + grow) / 2;
    const float growBelow = LayOutBelow(height);
    // The margin reaches the inspector bar's centre: 100 + 60 / 2 = 130 on a desktop.
    if (below)
        if (auto* anchor = below->GetComponent<Platform::Anchor>())
            anchor->spec.margin.y = kBarHeight + grow + (kInspectorHeight + growBelow) / 2;
    // Counted from baseTop_, not from the present top, so that the edge returns when the bars
    // shrink. Buttons 100 tall lower it by 36 for the top bar and 56 for the inspector.
    if (world && world->fieldBounds) world->fieldBounds->top = baseTop_ - grow - growBelow;
    ShowCardControls(height <= kButtonHeight);
}

namespace {

// Returns null for an item with nothing to size; LayOutBelow leaves such items out of built_.
Platform::Graphic* GraphicOf(Platform::GameObject* o) {
    if (auto* b = o->GetComponent<EasyButton>()) return b->img;
    if (auto* f = o->GetComponent<Platform::InputField>()) return f;
    return o->GetComponent<Platform::Text>();
}

// Returns a reference so that the caller can read and set the size through it. An item without
// text gets none, a dummy that the caller owns.
float& FontOf(Platform::GameObject* o, float& none) {
    if (auto* b = o->GetComponent<EasyButton>(); b && b->txt) return b->txt->fontSize;
    if (auto* f = o->GetComponent<Platform::InputField>()) return f->fontSize;
    if (auto* t = o->GetComponent<Platform::Text>()) return t->fontSize;
    return none;
}

}  // namespace

float EditorBarFit::LayOutBelow(float height) {
    float none = 0;
    // Recorded before anything here is resized; the desktop branch restores these values and the
    // phone branch scales from them.
    if (built_.empty())
        for (Platform::GameObject* item : belowItems)
            if (Platform::Graphic* g = GraphicOf(item))
                built_.push_back({item, item->LocalPosition(), g->size, FontOf(item, none)});
    const bool phone = height > kButtonHeight;
    const float grow = phone ? height + 16 - kInspectorHeight : 0;
    if (belowBack) belowBack->size.y = kInspectorHeight + grow;
    // The controls grow with the buttons, their widths and texts by less, and by less again
    // until the row fits the screen.
    auto isControl = [](const Platform::GameObject* o) {
        return o->GetComponent<EasyButton>() || o->GetComponent<Platform::InputField>();
    };
    // A control is never narrower than it is tall, so below some scale only the labels go on
    // shrinking.
    auto widthOf = [&](const Placed& p, float scale) {
        return isControl(p.item) ? std::max(p.size.x * scale, height) : p.size.x * scale;
    };
    float scale = std::min(height / 46, 1.8f);
    const float room = shownWidth_ - 30;
    // Tries smaller scales in steps of 0.05 until the row fits, and stops at about 0.5 even if it
    // doesn't. The total counts a gap after the last item too.
    for (; phone && scale > 0.5f; scale -= 0.05f) {
        float total = 0;
        for (const Placed& p : built_)
            total += widthOf(p, scale) + gap;
        if (total <= room) break;
    }
    float x = -shownWidth_ / 2 + 15;  // from the screen's left edge
    for (const Placed& p : built_) {
        Platform::Graphic* g = GraphicOf(p.item);
        float& font = FontOf(p.item, none);
        if (!phone) {
            p.item->SetLocalPosition(p.at);
            g->size = p.size;
            font = p.fontSize;
            continue;
        }
        const Platform::Vec2 size{widthOf(p, scale), height};
        g->size = size;
        // Text grows with the row but never goes below its built size, even when the widths
        // shrink.
        font = p.fontSize * std::max(scale, 1.0f);
        // Items under a node of the row keep their node at the row's origin.
        const Platform::Vec3 parent = p.item->parent() != below && p.item->parent()
                                          ? p.item->parent()->LocalPosition()
                                          : Platform::Vec3{};
        // x runs in the row's space, so the parent's offset is taken off: a centre at -800 under a
        // node at 200 becomes -1000.
        p.item->SetLocalPosition({x + size.x / 2 - parent.x, p.at.y - parent.y, p.at.z});
        x += size.x + gap;
    }
    return grow;
}

// Names that a widget doesn't have are skipped.
void EditorBarFit::ShowCardControls(bool shown) {
    if (!world) return;
    for (::WorldEditor::ObjectPrefab* widget : world->listPrefab)
        for (const std::string& name : cardControls)
            if (Platform::GameObject* o = widget->gameObject()->FindChild(name))
                o->SetActive(shown);
}

}  // namespace Kolvar
