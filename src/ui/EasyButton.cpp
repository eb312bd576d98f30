/*
 * Pointer events switch pictures, animation and the lowered child at once, but for the scale they
 * only leave a direction in scaleFlow, which OnUpdate carries out frame by frame. Release is the
 * common way back from the pressed look. SetEnable changes the disabled looks and stores the flag
 * that the down, up and click handlers test before they act.
 */
#include "ui/EasyButton.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "util/Ez.h"

namespace Kolvar {

using Platform::PointerButton;
using Platform::PointerEvent;

// --- Properties ---

std::string EasyButton::Text() const {
    return txt ? txt->text : std::string();
}

void EasyButton::SetText(const std::string& value) {
    if (txt) txt->text = value;
}

const Platform::MaterialRef& EasyButton::GreyMat() {
    // A failed load leaves greyMat null and is tried again at the next call. The copy lets
    // SetEnable write flyColor without changing the shared material.
    if (!greyMat) {
        if (auto shared = Platform::Resources::LoadMaterial(kGreyMaterial))
            greyMat = std::make_shared<Platform::Material>(*shared);  // this button's own copy
    }
    return greyMat;
}

void EasyButton::SetEnable(bool value) {
    // 1. Grey look: every shown picture of the button, and img.
    if (enableGrayFX) {
        // Enabling passes null, so the grey material is first loaded when a button is disabled.
        const Platform::MaterialRef material = value ? nullptr : GreyMat();
        std::vector<Platform::Image*> pictures;
        gameObject()->GetComponentsInChildren(pictures, false);
        for (Platform::Image* picture : pictures)
            picture->material = material;
        // img is set by itself too, as the search above need not have found it.
        if (img) {
            img->material = material;
            if (!value && img->material) img->material->SetFloat(kFlyColor, 1);
        }
    }
    // 2. Picture swap at the picture's native size.
    if (enableSpriteFX && disableSprite && img) {
        img->sprite = value ? normalSprite : disableSprite;
        img->SetNativeSize();
    }
    // 3. Animation.
    if (enableSkeletonFX && skeleton)
        skeleton->PlayAnim(!value && !disableAnim.empty() ? disableAnim : normalAnim, true, false,
                           0);
    // 4. The value.
    enable = value;
}

// --- Pointer handlers ---

void EasyButton::OnPointerClick(const PointerEvent& eventData) {
    if (eventData.button != PointerButton::Primary || !enable) return;
    // Calling an empty std::function throws, so a button without an action must stop here.
    if (callBack) callBack();
}

void EasyButton::OnPointerDown(const PointerEvent& eventData) {
    if (eventData.button != PointerButton::Primary || !enable) return;
    if (enableSpriteFX && pressedSprite && img) img->sprite = pressedSprite;
    if (enableSkeletonFX && skeleton)
        skeleton->PlayAnim(pressedAnim.empty() ? normalAnim : pressedAnim, true, false, 0);
    // The height is counted from basePosY, not from where the child is now, so repeated presses do
    // not add up: with a base of 100 and 8 to lower, it is 92 each time.
    if (lowObjWhenPress)
        Ez::SetLposY(lowObjWhenPress, static_cast<float>(basePosY - lowPixelWhenPress));
    scaleFlow = -1;
}

void EasyButton::OnPointerUp(const PointerEvent& eventData) {
    if (eventData.button != PointerButton::Primary || !enable) return;
    Release();
}

void EasyButton::OnPointerExit(const PointerEvent&) {
    if (scaleFlow == -1) Release();
}

void EasyButton::Release() {
    if (enableSpriteFX && normalSprite && img) img->sprite = normalSprite;
    if (enableSkeletonFX && skeleton) skeleton->PlayAnim(normalAnim, true, false, 0);
    if (lowObjWhenPress) Ez::SetLposY(lowObjWhenPress, static_cast<float>(basePosY));
    scaleFlow = 1;
}

// --- Frames ---

void EasyButton::OnCreate() {
    // Read before a press can move the child, since press and release both place it from this
    // value.
    if (lowObjWhenPress) basePosY = static_cast<int>(lowObjWhenPress->LocalPosition().y);
}

void EasyButton::OnUpdate() {
    if (!enableScaleFX || scaleFlow == 0) return;
    Platform::GameObject* o = gameObject();
    Platform::Vec3 s = o->LocalScale();
    if (scaleFlow < 0) {
        s -= Platform::Vec3{0.02f, 0.02f, 0};
        // From 1 with a ratio of 0.95 the scale goes 0.98, 0.96, then 0.94, which is under the
        // ratio and is set to 0.95; growing back takes 0.97, 0.99, then 1.01, which is cut to 1.
        if (s.x < scaleRatio) {
            s = {scaleRatio, scaleRatio, scaleRatio};
            scaleFlow = 0;
        }
    } else {
        s += Platform::Vec3{0.02f, 0.02f, 0};
        if (s.x > 1) {
            s = {1, 1, 1};
            scaleFlow = 0;
        }
    }
    o->SetLocalScale(s);
}

void EasyButton::OnDisable() {
    OnPointerExit(PointerEvent{});
    // Set directly, without waiting for the growth Release starts. A scaleFlow still at 1 ends in
    // the next OnUpdate, where 1.02 is cut back to 1.
    gameObject()->SetLocalScale({1, 1, 1});
}

}  // namespace Kolvar
