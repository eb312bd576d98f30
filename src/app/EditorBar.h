#pragma once
// EditorBarFit: sizes the editor's top bar for the display it is shown on. On a desktop-shaped
// screen (3:2 to 2:1) its buttons are 64 reference pixels tall. On a phone's shape (wider than
// 2:1, or narrower than 3:2 like a 1080 x 1000 window) they are at least the Theme's
// touchPoints on the display (Engine::PointsPerPixel turns them into reference pixels), and at
// least as wide as tall; the bar grows to hold them, and the inspector bar under it and the
// field's top edge move down by as much. The bar's items are laid out again from the left edge
// whenever the size changes (the window is resized or turned).
//
// On a phone's shape the inspector bar's controls grow the same way, in one row from the left
// edge, its bar grows to hold them and the field's top edge moves down by that too; the cards'
// own small controls (side, delete, the two times) are hidden then, and edited in the inspector
// only.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/EasyButton.h"

namespace WorldEditor {
class WorldEditor;
}

namespace Kolvar {

class EditorBarFit : public Platform::ComponentBase<EditorBarFit> {
  public:
    // --- Settings (with the screen) ---
    std::vector<Platform::GameObject*> items;     // the bar's row, left to right
    std::vector<float> widths;                    // each item's width at the desktop size
    std::vector<float> gapsBefore;                // extra space before each item
    std::vector<EasyButton*> others;              // anchored to the right edge, sized here too
    Platform::Image* back = nullptr;              // the bar's background
    Platform::GameObject* below = nullptr;        // the inspector bar, anchored under the bar
    ::WorldEditor::WorldEditor* world = nullptr;  // its field's top edge moves with the bar
    // The inspector bar's row, left to right, laid out on a phone's shape (else where built).
    std::vector<Platform::GameObject*> belowItems;
    Platform::Image* belowBack = nullptr;  // the inspector bar's background
    // The names of a card's own controls, hidden on a phone's shape.
    std::vector<std::string> cardControls = {"BtnSwap",  "BtnX",        "TimeAppear",
                                             "TimeIdle", "AppearLabel", "IdleLabel"};
    float left = -945;                          // the first item's left edge (items' space)
    float gap = 10;                             // between items
    static constexpr float kButtonHeight = 64;  // on a desktop-shaped screen
    static constexpr float kBarHeight = 100;
    static constexpr float kMostButtonHeight = 140;  // on the smallest windows
    static constexpr float kInspectorHeight = 60;    // the inspector bar on a desktop

    // --- State ---
    // The buttons' height now, in reference pixels.
    float buttonHeight() const { return shown_; }
    // The buttons' height for a screen of this shape on a display of so many points per
    // reference pixel.
    static float ButtonHeightFor(Platform::Vec2 screen, float pointsPerPixel);

    void OnStart() override { Fit(); }
    void OnUpdate() override { Fit(); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Fit();
    void LayOut(float height);
    // The inspector's row: as built on a desktop; grown in one row on a phone. Returns how much
    // taller its bar is.
    float LayOutBelow(float height);
    void ShowCardControls(bool shown);

    struct Placed {
        Platform::GameObject* item;
        Platform::Vec3 at;
        Platform::Vec2 size;
        float fontSize;
    };
    std::vector<Placed> built_;  // the inspector's items as built
    float shown_ = 0;
    float shownWidth_ = 0;
    float baseTop_ = 0;               // the field's top edge with the desktop bar
    std::vector<float> otherWidths_;  // the other buttons' widths at the desktop size
};

}  // namespace Kolvar
