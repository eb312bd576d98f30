#include "services/tutorial/ManagerTutorial.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

using Platform::GameObject;

void ManagerTutorial::OnCreate() {
    Claim();
    if (btnHide) btnHide->OnClick([this] { OnClickHide(); });
}

void ManagerTutorial::OnDestroy() {
    Release();
}

bool ManagerTutorial::IsCurrent(int t) {
    return t == SaveData::Instance().stepTuT;
}

void ManagerTutorial::CheckParts() const {
    if (!nNode || !imgBubble || !txtContent || !txtContent->gameObject()->parent())
        throw std::logic_error("ManagerTutorial on " + gameObject()->Path() +
                               " needs nNode, imgBubble and txtContent (a child of the bubble); "
                               "set them when building the screen");
}

void ManagerTutorial::SetCover(bool shown, float alpha) {
    nNode->color = Platform::Color::Black(alpha);
    Cover().SetActive(shown);
}

void ManagerTutorial::ShowHint(int t, GameObject* obj, const std::string& text, Action aDone) {
    // 1. Only the current step.
    if (!IsCurrent(t)) return;
    CheckParts();
    if (!obj)
        throw std::invalid_argument("ManagerTutorial::ShowHint: step " + std::to_string(t) +
                                    " has no target");
    // 2-5. The target, a transparent cover, the action.
    target = obj;
    actDone = std::move(aDone);
    SetCover(true, 0);
    // 6-8. The bubble's text, beside the target.
    txtContent->text = text;
    PlaceBubble(*obj);
}

void ManagerTutorial::PlaceBubble(const GameObject& obj) {
    const Platform::Vec3 at = obj.Position();
    // The interface's positions count from the screen centre; the side is chosen on the
    // screen's own x, from its left edge.
    const Platform::Vec2 screen = ScreenSize();
    const bool onLeft = at.x + screen.x / 2 < kBubbleSideX;
    Platform::Vec3 place{at.x + (onLeft ? kBubbleDx : -kBubbleDx), at.y + kBubbleDy, at.z};
    // On a small or narrow screen that place may cover the target or leave the screen: the
    // bubble then moves clear of the target and back inside the screen.
    const Platform::Vec2 half = BubbleHalfSize();
    if (const auto* graphic = obj.GetComponent<Platform::Graphic>())
        place = ClearOf(graphic->WorldRect(), place, half, screen);
    place = InsideScreen(place, half, screen);
    GameObject* bubble = txtContent->gameObject()->parent();
    bubble->SetPosition(place);
    imgBubble->SetLocalScale({onLeft ? -1.0f : 1.0f, 1, 1});
}

Platform::Vec2 ManagerTutorial::ScreenSize() {
    const Platform::Engine* engine = Platform::Engine::Current();
    return engine ? engine->ScreenSize()
                  : Platform::Vec2{Platform::Canvas::kReferenceWidth,
                                   Platform::Canvas::kReferenceHeight};
}

Platform::Vec2 ManagerTutorial::BubbleHalfSize() const {
    const auto* picture = imgBubble->GetComponent<Platform::Graphic>();
    if (!picture) return {0, 0};
    return {std::abs(picture->size.x) / 2, std::abs(picture->size.y) / 2};
}

Platform::Vec3 ManagerTutorial::ClearOf(const Platform::Rect& target, Platform::Vec3 place,
                                        Platform::Vec2 half, Platform::Vec2 screen) {
    const float left = std::min(target.x, target.x + target.w);
    const float bottom = std::min(target.y, target.y + target.h);
    const float right = left + std::abs(target.w), top = bottom + std::abs(target.h);
    const bool overlaps = place.x - half.x < right && place.x + half.x > left &&
                          place.y - half.y < top && place.y + half.y > bottom;
    if (!overlaps) return place;
    // Above the target where it fits below the screen's top edge, else below it.
    const float above = top + kBubbleGap + half.y;
    place.y = above + half.y <= screen.y / 2 ? above : bottom - kBubbleGap - half.y;
    return place;
}

Platform::Vec3 ManagerTutorial::InsideScreen(Platform::Vec3 place, Platform::Vec2 half,
                                             Platform::Vec2 screen) {
    const float maxX = std::max(0.0f, screen.x / 2 - half.x - kBubbleGap);
    const float maxY = std::max(0.0f, screen.y / 2 - half.y - kBubbleGap);
    place.x = std::clamp(place.x, -maxX, maxX);
    place.y = std::clamp(place.y, -maxY, maxY);
    return place;
}

void ManagerTutorial::ShowTuT(int t, GameObject* obj, const std::string& text, Action aDone) {
    // 1. Only the current step.
    if (!IsCurrent(t)) return;
    CheckParts();
    if (!obj)
        throw std::invalid_argument("ManagerTutorial::ShowTuT: step " + std::to_string(t) +
                                    " has no target");
    // A target still lifted by an earlier request goes home first, so that it is never left
    // under the cover.
    PutBackTarget();
    // 2. Game time stops.
    ManagerGame::TIME_SCALE = 0;
    // 3-4. The target above the dimming, where it was on screen.
    oldParent = obj->parent();
    oldIndex = obj->GetSiblingIndex();
    obj->SetParent(&Cover(), true);
    // 5-6. The cover and the bubble.
    Cover().SetActive(true);
    ShowHint(t, obj, text, std::move(aDone));
    // 7. Dimmed.
    nNode->color = Platform::Color::Black(kTutorialAlpha);
}

void ManagerTutorial::OnClickHide() {
    // 1. A tutorial step waits for game code.
    if (nNode && nNode->color.a > kTapIgnoredAlpha) return;
    // 2. A hint is complete.
    ++SaveData::Instance().stepTuT;
    Hide();
}

void ManagerTutorial::Hide(int t) {
    if (!IsCurrent(t)) return;
    ++SaveData::Instance().stepTuT;
    Hide();
}

void ManagerTutorial::PutBackTarget() {
    if (!oldParent) return;
    if (target) {
        target->SetParent(oldParent, true);
        target->SetSiblingIndex(oldIndex);
    }
    oldParent = nullptr;
}

void ManagerTutorial::Hide() {
    // 1. Game time runs again.
    ManagerGame::TIME_SCALE = 1;
    // 2-3. The target back in its place.
    PutBackTarget();
    // 4. No cover.
    if (nNode) SetCover(false, 0);
    // 5. The action once; taken out first, so that an action opening the next step keeps that
    // step's own action.
    if (actDone) {
        Action act = std::move(actDone);
        actDone = nullptr;
        act();
    }
}

}  // namespace Kolvar
