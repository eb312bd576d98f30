#pragma once
// EasyButton: the game's button. It runs one click action and gives press feedback that each
// button switches on by itself: shrinking while pressed and growing back (per frame), a grey
// material while disabled, picture swaps for the normal, pressed and disabled looks, a child
// lowered while pressed, and animations of a ManagerSkeleton. Only the primary pointer button
// (left button or touch) acts; a disabled button ignores presses, releases and clicks.
//
// Sections: settings, run-time state, properties, pointer handlers, frames.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/animation/ManagerSkeleton.h"

namespace Kolvar {

class EasyButton : public Platform::ComponentBase<EasyButton> {
  public:
    // The grey material resource every button copies.
    static constexpr const char* kGreyMaterial = "Materials/GreyEffect";
    // The float property of the grey material set to 1 on a disabled button.
    static constexpr const char* kFlyColor = "flyColor";

    // --- Settings (with the screen) ---
    Platform::Text* txt = nullptr;                       // caption label
    Platform::Image* img = nullptr;                      // main picture
    Platform::Transient<Platform::MaterialRef> greyMat;  // this button's own grey material
    bool enableScaleFX = true;
    bool enableGrayFX = false;
    bool enableSpriteFX = false;
    Platform::SpriteRef normalSprite;
    Platform::SpriteRef pressedSprite;
    Platform::SpriteRef disableSprite;
    Platform::GameObject* lowObjWhenPress = nullptr;  // child lowered while pressed
    int lowPixelWhenPress = 0;
    int basePosY = 0;  // run-time: the child's resting local y, taken when created
    bool enableSkeletonFX = false;
    ManagerSkeleton* skeleton = nullptr;
    std::string normalAnim;
    std::string pressedAnim;         // empty: normalAnim
    std::string disableAnim;         // empty: normalAnim
    std::function<void()> callBack;  // the click action

    // --- Run-time state ---
    float scaleRatio = 0.95f;  // the pressed scale
    int scaleFlow = 0;         // -1 shrinking (pressed), 1 growing back, 0 at rest
    bool enable = true;

    // --- Properties ---
    // The caption's text, or "" without a caption.
    std::string Text() const;
    // Sets the caption's text; nothing without a caption.
    void SetText(const std::string& value);
    // This button's copy of the grey material, made at first need.
    const Platform::MaterialRef& GreyMat();
    bool Enable() const { return enable; }
    // Applies the enabled or disabled look, then stores the value.
    void SetEnable(bool value);

    // Stores the click action, replacing the earlier one.
    void OnClick(std::function<void()> act) { callBack = std::move(act); }

    // --- Pointer handlers ---
    unsigned PointerEvents() const override {
        return Platform::kPointerDown | Platform::kPointerUp | Platform::kPointerClick |
               Platform::kPointerExit;
    }
    void OnPointerClick(const Platform::PointerEvent& eventData) override;
    void OnPointerDown(const Platform::PointerEvent& eventData) override;
    void OnPointerUp(const Platform::PointerEvent& eventData) override;
    // Undoes the pressed look when the pointer leaves a pressed button.
    void OnPointerExit(const Platform::PointerEvent& eventData) override;

    // --- Frames ---
    void OnCreate() override;
    void OnUpdate() override;
    // Hidden or switched off: the pressed look is undone and the scale is back at 1.
    void OnDisable() override;

    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(txt);
        visit(img);
        visit(lowObjWhenPress);
        visit(skeleton);
    }

  private:
    // The released look: normal picture, normal animation, child back up, growing back.
    void Release();
};

}  // namespace Kolvar
