#pragma once
// ObjectPrefab: one placed widget of the wave on screen. It shows a spawn entry's picture, its
// side (the picture's horizontal scale: 1 the enemy side as drawn, -1 mirrored the allied side)
// and its two times as editable text; the designer drags it, deletes it and swaps its side.
// The editor collects type, id, the two time texts, the side and the local position.
//
// Sections: settings, showing an entry, buttons, dragging.

#include <functional>

#include "editor/ObjectData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class ObjectPrefab : public Platform::ComponentBase<ObjectPrefab> {
  public:
    // The editor's field maps screen pixels to world units one to one, with the world origin
    // at this screen pixel, the centre of the 1920 x 1080 screen.
    static constexpr Platform::Vec3 kScreenOrigin{960, 540, 0};

    // --- Settings (with the screen) ---
    ObjectDataRef objectData;                      // the palette asset
    int type = 0;                                  // kind of the entry (0 or 1)
    int id = 0;                                    // id of the entry
    Kolvar::EasyButton* btnX = nullptr;            // deletes the widget
    Kolvar::EasyButton* btnSwap = nullptr;         // switches the entry's side
    Platform::InputField* ebTimeAppear = nullptr;  // the appearance time as text
    Platform::InputField* ebTimeIdle = nullptr;    // the idle time as text
    Platform::Image* image = nullptr;  // the picture; its horizontal scale records the side
    Platform::Vec3 vector;             // grab offset of the drag in progress, world units
    // Names the id over the placeholder picture of an entry the palette has no picture for
    // (only a hand-written file holds one), so that it can be seen and deleted. Optional.
    Platform::Text* txtId = nullptr;
    // Told of each edit the designer makes on the widget ("moving a unit", "deleting a unit",
    // "swapping a side", "editing a time"), once it is done; copies keep it. Optional.
    std::function<void(const char* change)> onEdited;
    // Where a drag may take the widget: the wanted world position in, the allowed one out (the
    // field's edges, the grid). Empty: anywhere, one to one with the pointer.
    std::function<Platform::Vec2(Platform::Vec2)> placeDrag;
    // Told when the designer presses the widget (to select it), with the modifier keys held
    // (Platform::kModShift, kModCtrl). Optional.
    std::function<void(ObjectPrefab&, int modifiers)> onPressed;
    // Told when the designer taps the widget (pressed and let go without a drag). Optional.
    std::function<void(ObjectPrefab&, int modifiers)> onTapped;
    // Told of each step of a drag, with how far the widget moved (to move the widgets selected
    // with it). Optional.
    std::function<void(ObjectPrefab&, Platform::Vec2 moved)> onDragged;
    // Shown while the widget is the selected one (a frame around it). Optional.
    Platform::GameObject* nSelected = nullptr;

    // --- Showing an entry ---
    // Shows a spawn entry: kind, id, the times in the general number form (0, 1.5), the
    // palette picture (a placeholder naming the id when the palette has none) and the side.
    void Set(int type, int id, float timeAppear, float timeIdle, bool isEnemy);
    // True exactly when the picture's horizontal scale is 1: the enemy side.
    bool IsEnemy() const;
    // The placeholder picture of an entry without a palette picture: a magenta card.
    static Platform::SpriteRef PlaceholderSprite();

    // --- Buttons ---
    // Binds btnX and btnSwap, before the widget's first frame: also a copy taken from the pool
    // in the middle of a frame has its own actions at once.
    void OnCreate() override;
    // Hides the widget: it is no longer collected and goes back to the editor's pool.
    void OnClickX();
    // Mirrors the picture: scale (-1, 1, 1) unless its horizontal scale is -1, else (1, 1, 1).
    void OnClickSwap();

    // --- Dragging (pointer positions in screen pixels) ---
    unsigned PointerEvents() const override {
        return Platform::kPointerDown | Platform::kPointerClick | Platform::kPointerBeginDrag |
               Platform::kPointerDrag | Platform::kPointerEndDrag;
    }
    // Reports the press (onPressed).
    void OnPointerDown(const Platform::PointerEvent& eData) override;
    // Reports the tap (onTapped).
    void OnPointerClick(const Platform::PointerEvent& eData) override;
    // Keeps the offset from the grab point to the widget's world position.
    void OnBeginDrag(const Platform::PointerEvent& eData) override;
    // Moves the widget with the pointer, one world unit per screen pixel, keeping the offset
    // and the depth it had when the drag began.
    void OnDrag(const Platform::PointerEvent& eData) override;
    // Reports the move (onEdited).
    void OnEndDrag(const Platform::PointerEvent& eData) override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(btnX);
        visit(btnSwap);
        visit(ebTimeAppear);
        visit(ebTimeIdle);
        visit(image);
        visit(txtId);
        visit(nSelected);
    }

  private:
    void Edited(const char* change) const;
    // The pointer position p as a world position on the field.
    static Platform::Vec3 FieldPoint(Platform::Vec2 p) {
        return Platform::Vec3{p.x, p.y, 0} - kScreenOrigin;
    }
};

}  // namespace WorldEditor
