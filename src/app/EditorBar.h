#pragma once
// EditorBarFit: sizes the editor's top bar for the display it is shown on. On a desktop-shaped
// screen (3:2 to 2:1) its buttons are 64 reference pixels tall. On a phone's shape (wider than
// 2:1, or narrower than 3:2 like a 1080 x 1000 window) they are at least the Theme's
// touchPoints on the display (Engine::PointsPerPixel turns them into reference pixels), and at
// least as wide as tall; the bar grows to hold them, and the inspector bar under it and the
// field's top edge move down by as much. The bar's items are laid out again from the left edge
// whenever the size changes (the window is resized or turned).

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
    float left = -945;                            // the first item's left edge (items' space)
    float gap = 10;                               // between items
    static constexpr float kButtonHeight = 64;    // on a desktop-shaped screen
    static constexpr float kBarHeight = 100;
    static constexpr float kMostButtonHeight = 140;  // on the smallest windows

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

    float shown_ = 0;
    float baseTop_ = 0;               // the field's top edge with the desktop bar
    std::vector<float> otherWidths_;  // the other buttons' widths at the desktop size
};

}  // namespace Kolvar
