/*
 * Selects cards by dragging a box over the field. The start of a drag stores its field point and
 * the modifier keys; later moves stretch the box from that point to the pointer, and the end tests
 * the shown cards against the same two corners, so it relies on a start having come first.
 */
#include "editor/BoxSelect.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorPlacement.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace WorldEditor {

void BoxSelect::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(box);
}

Platform::Vec2 BoxSelect::FieldPoint(Platform::Vec2 screen) const {
    return FieldPointOf(*this, screen);
}

void BoxSelect::OnPointerClick(const Platform::PointerEvent& e) {
    if (selection && !(e.modifiers & (Platform::kModShift | Platform::kModCtrl)))
        selection->Select(nullptr);
}

void BoxSelect::OnBeginDrag(const Platform::PointerEvent& e) {
    from_ = FieldPoint(e.position);
    modifiers_ = e.modifiers;
    // The box is laid out at once, so it does not appear with the last drag's size.
    if (box) box->gameObject()->SetActive(true);
    OnDrag(e);
}

void BoxSelect::OnDrag(const Platform::PointerEvent& e) {
    if (!box) return;
    const Platform::Vec2 to = FieldPoint(e.position);
    // From (10, 40) to (30, 0) the centre is (20, 20) and the size 20 by 40.
    box->gameObject()->SetPosition({(from_.x + to.x) / 2, (from_.y + to.y) / 2, 0});
    box->size = {std::abs(to.x - from_.x), std::abs(to.y - from_.y)};
}

void BoxSelect::OnEndDrag(const Platform::PointerEvent& e) {
    if (box) box->gameObject()->SetActive(false);
    if (!selection || !selection->world) return;
    const Platform::Vec2 to = FieldPoint(e.position);
    const float left = std::min(from_.x, to.x), right = std::max(from_.x, to.x);
    const float bottom = std::min(from_.y, to.y), top = std::max(from_.y, to.y);
    // The keys held when the drag began decide, even if released since.
    std::vector<ObjectPrefab*> inside = modifiers_ & (Platform::kModShift | Platform::kModCtrl)
                                            ? selection->All()
                                            : std::vector<ObjectPrefab*>{};
    for (ObjectPrefab* w : selection->world->ShownWidgets()) {
        const Platform::Vec3 at = w->gameObject()->Position();
        // Edges count as inside; the search keeps an already selected card from entering twice.
        if (at.x >= left && at.x <= right && at.y >= bottom && at.y <= top &&
            std::find(inside.begin(), inside.end(), w) == inside.end())
            inside.push_back(w);
    }
    selection->SelectMany(inside);
}

}  // namespace WorldEditor
