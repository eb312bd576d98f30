/*
 * Overlays a spawn button with its cost, lock, veil and cooldown as the food gate reports them.
 * OnUpdate asks the gate for the button's state on each update, but Dress rewrites the texts only
 * when the kind, the language or the gate's on state has changed. When the gate is absent or off,
 * the state falls back to no block and the overlays are hidden.
 */
#include "looks/SpawnGateView.h"

#include <string>

#include "battle/BtnSpawn.h"
#include "campaign/EconomyGate.h"
#include "data/IDs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

void SpawnGateView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(button);
    visit(gate);
    visit(costPlate);
    visit(cost);
    visit(veil);
    visit(sweep);
    visit(lock);
    visit(lockText);
    visit(namePlate);
    visit(name);
}

// Uses gate and button unchecked; OnUpdate calls it only when both are set.
void SpawnGateView::Dress() {
    const FoodGate& g = gate->Gate();
    const int id = button->id;
    if (cost) cost->text = std::to_string(g.Cost(id));
    if (lockText)
        lockText->text =
            LockCaption(ManagerLanguage::Get(IDs::LANG_ID_UNLOCK_AT_LEVEL), g.RequireLv(id));
}

// "Unlocks at level" with 5 becomes "Unlocks at", then "level 5" below. Text with no space, or
// only a leading one, stays on one line.
std::string SpawnGateView::LockCaption(const std::string& text, int level) {
    // Two lines on the small plate: the text's last word goes down with the number.
    const size_t gap = text.find_last_of(' ');
    const std::string number = std::to_string(level);
    if (gap == std::string::npos || gap == 0) return text + " " + number;
    return text.substr(0, gap) + "\n" + text.substr(gap + 1) + " " + number;
}

void SpawnGateView::OnUpdate() {
    if (!button) return;
    const bool on = gate && gate->on;
    const std::string& language = SaveData::Instance().language;
    if (on && (button->id != dressedId_ || !dressedOn_ || language != dressedLanguage_)) {
        Dress();
        dressedLanguage_ = language;
    }
    // Recorded even while the gate is off. A kind changed in that time is still dressed later,
    // because dressedOn_ is false when the gate comes on.
    dressedId_ = button->id;
    dressedOn_ = on;
    const SpawnBlock block = on ? gate->Gate().Check(button->id) : SpawnBlock::None;
    if (costPlate) costPlate->SetActive(on);
    if (lock) lock->SetActive(block == SpawnBlock::Locked);
    if (namePlate && name)
        namePlate->SetActive(block != SpawnBlock::Locked ||
                             name->text.find('\n') == std::string::npos);
    if (veil)
        veil->gameObject()->SetActive(block == SpawnBlock::Food || block == SpawnBlock::Locked);
    // A locked kind shows no sweep even if cooldown remains, so the lock is not covered by it.
    if (sweep) {
        const float left = on ? gate->Gate().CooldownPart(button->id) : 0;
        sweep->gameObject()->SetActive(left > 0 && block != SpawnBlock::Locked);
        sweep->fillAmount = left;
    }
}

}  // namespace Kolvar
