/*
 * Finds the earliest unit in the battle's spawn list and moves the clock forward to it on a click.
 * Skip and OnUpdate apply the same test, playing and due later than the timer, so the button shows
 * just when a click would have an effect. FirstDue is computed afresh each time, with nothing
 * cached.
 */
#include "editor/SkipToFirstUnit.h"

#include <algorithm>

#include "battle/LogicGame.h"
#include "editor/ObjectData.h"
#include "platform/engine/GameObject.h"

namespace WorldEditor {

void SkipToFirstUnit::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
    visit(button);
}

void SkipToFirstUnit::OnStart() {
    if (button) button->OnClick([this] { Skip(); });
}

std::optional<float> SkipToFirstUnit::FirstDue() const {
    if (!game) return std::nullopt;
    std::optional<float> first;
    // Null entries and scene objects don't count: with an object at 3 and units at 12 and 8, the
    // result is 8.
    for (const Object* entry : game->listSpawn)
        if (entry && entry->type == ObjectData::TYPE_UNIT)
            first = first ? std::min(*first, entry->timeAppear) : entry->timeAppear;
    return first;
}

void SkipToFirstUnit::Skip() {
    const std::optional<float> due = FirstDue();
    // The next step adds its frame time and finds the entry strictly past due.
    if (game && game->PLAYING && due && *due > game->timer) game->timer = *due;
}

void SkipToFirstUnit::OnUpdate() {
    if (!button) return;
    const std::optional<float> due = FirstDue();
    const bool waiting = game && game->PLAYING && due && *due > game->timer;
    Platform::GameObject* shown = button->gameObject();
    if (shown->activeSelf() != waiting) shown->SetActive(waiting);
}

}  // namespace WorldEditor
