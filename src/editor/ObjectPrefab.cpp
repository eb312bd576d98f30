/*
 * Fills a placed card from a spawn entry and turns the designer's clicks, typing and drags into
 * changes of the card. The card itself holds the data: kind and id in fields, the times as text,
 * the side only in the picture's horizontal scale. Button and text edits go out through Edited
 * once done, while a drag reports each step through onDragged and a single edit at its end.
 */
#include "editor/ObjectPrefab.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;
using Platform::Vec3;

// ---- Showing an entry -------------------------------------------------------------------------

void ObjectPrefab::Set(int type_, int id_, float timeAppear, float timeIdle, bool isEnemy) {
    // 1. Kind and id.
    type = type_;
    id = id_;
    // 2. The times as text.
    if (ebTimeAppear) ebTimeAppear->SetText(NumberFormat::FloatGeneral(timeAppear));
    if (ebTimeIdle) ebTimeIdle->SetText(NumberFormat::FloatGeneral(timeIdle));
    // 3. The picture, or a placeholder naming the id the palette does not know.
    const ObjectUnit* entry = nullptr;
    // Any kind other than 0 is looked up among the units.
    if (objectData)
        entry =
            type != ObjectData::TYPE_OBJECT ? objectData->GetUnit(id) : objectData->GetObject(id);
    if (image) image->sprite = entry ? entry->sprite : PlaceholderSprite();
    // Cleared for a known entry, since a reused widget may still show the id from its last use.
    if (txtId) txtId->text = entry ? std::string() : "no picture\nid " + std::to_string(id);
    // 4. The side.
    if (image) image->gameObject()->SetLocalScale(isEnemy ? Vec3{1, 1, 1} : Vec3{-1, 1, 1});
}

bool ObjectPrefab::IsEnemy() const {
    // Exact comparison works because Set and OnClickSwap write only 1 or -1. Without an image the
    // widget reads as allied.
    return image && image->gameObject()->LocalScale().x == 1;
}

Platform::SpriteRef ObjectPrefab::PlaceholderSprite() {
    return Platform::MakeShapeSprite("editor/missing-picture", Platform::Sprite::Shape::Rect,
                                     Platform::Color::Hex(0xff00ff), 100, 130);
}

// ---- Buttons ----------------------------------------------------------------------------------

void ObjectPrefab::OnCreate() {
    if (btnX)
        btnX->OnClick([this] {
            OnClickX();
            Edited("deleting a unit");
        });
    if (btnSwap)
        btnSwap->OnClick([this] {
            OnClickSwap();
            Edited("swapping a side");
        });
    for (Platform::InputField* field : {ebTimeAppear, ebTimeIdle})
        if (field) field->onEndEdit = [this](const std::string&) { Edited("editing a time"); };
}

void ObjectPrefab::Edited(const char* change) const {
    if (onEdited) onEdited(change);
}

void ObjectPrefab::OnClickX() {
    gameObject()->SetActive(false);
}

void ObjectPrefab::OnClickSwap() {
    if (!image) return;
    Platform::GameObject* picture = image->gameObject();
    picture->SetLocalScale(picture->LocalScale().x != -1 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
}

// ---- Dragging ---------------------------------------------------------------------------------

void ObjectPrefab::OnPointerDown(const Platform::PointerEvent& eData) {
    if (onPressed) onPressed(*this, eData.modifiers);
}

void ObjectPrefab::OnPointerClick(const Platform::PointerEvent& eData) {
    if (onTapped) onTapped(*this, eData.modifiers);
}

void ObjectPrefab::OnBeginDrag(const Platform::PointerEvent& eData) {
    // With the pointer at pixel (1060, 540), field point (100, 0), and the widget at (130, 20),
    // the offset is (30, 20).
    vector = gameObject()->Position() - FieldPoint(eData.position);
}

void ObjectPrefab::OnDrag(const Platform::PointerEvent& eData) {
    // The field point's z is 0, so the depth comes from the offset alone.
    Vec3 to = FieldPoint(eData.position) + vector;
    if (placeDrag) {
        const Platform::Vec2 allowed = placeDrag({to.x, to.y});
        to.x = allowed.x;
        to.y = allowed.y;
    }
    // Read before the move, so that onDragged gets the step really made after placeDrag, not the
    // pointer's.
    const Vec3 from = gameObject()->Position();
    gameObject()->SetPosition(to);
    if (onDragged) onDragged(*this, {to.x - from.x, to.y - from.y});
}

void ObjectPrefab::OnEndDrag(const Platform::PointerEvent&) {
    Edited("moving a unit");
}

}  // namespace WorldEditor
