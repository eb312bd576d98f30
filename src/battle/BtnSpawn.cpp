/*
 * Turns pointer input on one button into two callbacks: a tap calls act, a drag released on the
 * lane calls actDrop with its row.
 */
#include "battle/BtnSpawn.h"

#include "platform/engine/Engine.h"

namespace Kolvar {

void BtnSpawn::Init(int id_, std::function<void(int)> act_, std::function<void(int, float)> drop) {
    id = id_;
    act = std::move(act_);
    actDrop = std::move(drop);
}

void BtnSpawn::OnStart() {
    if (btnSpawn) btnSpawn->OnClick([this] { OnClickSpawn(); });
}

void BtnSpawn::OnClickSpawn() {
    if (act) act(id);
}

void BtnSpawn::OnDropSpawn(float row) {
    if (actDrop) actDrop(id, row);
}

void BtnSpawn::OnBeginDrag(const Platform::PointerEvent& e) {
    // Decided once: a drag begun on a disabled button stays ignored until the next one begins.
    dragging_ = btnSpawn == nullptr || btnSpawn->Enable();
    OnDrag(e);
}

void BtnSpawn::OnDrag(const Platform::PointerEvent& e) {
    if (!dragging_) return;
    dragPoint_ = e.position;
    dragRow_ = rowAt && !OverButton(e.position) ? rowAt(e.position) : std::nullopt;
}

void BtnSpawn::OnEndDrag(const Platform::PointerEvent& e) {
    if (!dragging_) return;
    // The finger may have moved since the last drag event, so the row is worked out again.
    OnDrag(e);
    dragging_ = false;
    if (OverButton(e.position))
        OnClickSpawn();
    else if (dragRow_)
        OnDropSpawn(*dragRow_);
}

bool BtnSpawn::OverButton(Platform::Vec2 screenPoint) const {
    const Platform::Image* picture = btnSpawn ? btnSpawn->img : nullptr;
    const Platform::Engine* engine = Platform::Engine::Current();
    if (!picture || !engine) return false;
    // Moves the origin from the bottom-left corner to the centre: on a screen 1000 wide, x 600
    // becomes 100.
    const Platform::Vec2 centre{engine->ScreenSize().x / 2, engine->ScreenSize().y / 2};
    return picture->WorldRect().Contains({screenPoint.x - centre.x, screenPoint.y - centre.y});
}

}  // namespace Kolvar
