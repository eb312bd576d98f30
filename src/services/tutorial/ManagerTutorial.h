#pragma once
// ManagerTutorial: guided steps over the interface. A step points at a target object with a
// speech bubble. A tutorial step dims the screen, freezes game time (ManagerGame::TIME_SCALE 0)
// and lifts the target above the dimming so that it can still be pressed; taps on the cover
// are ignored and game code closes the step with Hide(t). A hint step only shows the bubble
// over a transparent cover; a tap on the cover completes it. Steps are numbered: only the
// player record's stepTuT may open, and completing it advances stepTuT by one.
//
// Bubble placement compares the target's x on the screen, in reference pixels from the left
// edge, with 900: to the left of that the bubble goes 350 to the target's right (its picture
// mirrored), else 350 to its left; always 50 above. Where that place would cover the target
// (a wide target, a small screen) the bubble moves above the target, or below it when there is
// no room above; and it is always kept inside the screen.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveInstance.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class ManagerTutorial : public Platform::ComponentBase<ManagerTutorial>,
                        public Platform::LiveInstance<ManagerTutorial, "ManagerTutorial"> {
  public:
    using Action = std::function<void()>;

    // The screen x (reference pixels from the left edge) at which the bubble changes sides.
    static constexpr float kBubbleSideX = 900;
    // The bubble's offset from the target.
    static constexpr float kBubbleDx = 350, kBubbleDy = 50;
    // The room kept between the bubble and its target, and the bubble and the screen's edges.
    static constexpr float kBubbleGap = 12;
    // Cover opacity of a tutorial step; a tap on a cover above kTapIgnoredAlpha is ignored.
    static constexpr float kTutorialAlpha = 0.4f, kTapIgnoredAlpha = 0.2f;

    // --- Settings (with the screen) ---
    Platform::Image* nNode = nullptr;           // the full-screen cover, parent of a lifted target
    EasyButton* btnHide = nullptr;              // the cover's tap catcher
    Platform::GameObject* imgBubble = nullptr;  // the bubble's picture, mirrored by its scale
    Platform::Text* txtContent = nullptr;       // the bubble's text; its parent is the bubble
    // --- The open step ---
    Platform::GameObject* target = nullptr;     // the object the step points at
    Platform::GameObject* oldParent = nullptr;  // the lifted target's parent; none: not lifted
    int oldIndex = 0;                           // its position among that parent's children
    Action actDone;                             // run once when the step closes

    // Opens tutorial step t on obj: game time stops, obj is lifted above the dimmed cover,
    // the bubble shows text. Nothing unless t is the current step.
    void ShowTuT(int t, Platform::GameObject* obj, const std::string& text, Action aDone);
    // Opens hint step t on obj: the bubble over a transparent cover. Nothing unless t is the
    // current step.
    void ShowHint(int t, Platform::GameObject* obj, const std::string& text, Action aDone);
    // The cover's click action: completes and closes a hint; ignored during a tutorial step.
    void OnClickHide();
    // Completes and closes step t if it is the current one.
    void Hide(int t);
    // Closes whatever is open without completing it: game time runs again, a lifted target
    // goes back to its parent and place, the cover hides, and actDone runs once.
    void Hide();

    // Sets Instance and wires the tap catcher.
    void OnCreate() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(nNode);
        visit(btnHide);
        visit(imgBubble);
        visit(txtContent);
        visit(target);
        visit(oldParent);
    }

  private:
    static bool IsCurrent(int t);
    void CheckParts() const;
    Platform::GameObject& Cover() const { return *nNode->gameObject(); }
    void SetCover(bool shown, float alpha);
    // Puts a lifted target back under its old parent at its old place.
    void PutBackTarget();
    // Moves the bubble beside the target and turns its picture to face it.
    void PlaceBubble(const Platform::GameObject& obj);
    // The screen's size in reference pixels (the reference size without an engine).
    static Platform::Vec2 ScreenSize();
    // Half the bubble picture's size.
    Platform::Vec2 BubbleHalfSize() const;
    // The bubble's place moved above (or, without room there, below) the target's rectangle
    // when it would cover it.
    static Platform::Vec3 ClearOf(const Platform::Rect& target, Platform::Vec3 place,
                                  Platform::Vec2 half, Platform::Vec2 screen);
    // The bubble's place moved inside the screen, clear of its edges.
    static Platform::Vec3 InsideScreen(Platform::Vec3 place, Platform::Vec2 half,
                                       Platform::Vec2 screen);
};

}  // namespace Kolvar
