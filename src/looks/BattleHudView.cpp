/*
 * Copies the battle's state to the screen by polling it each frame. Every number has a remembered
 * last value, and a text is formatted only when the two differ; -1 stands for "not written yet".
 * The language event is the one thing not polled: its handler rewrites the level label and resets
 * the remembered wave, which makes the next update write that line again.
 */
#include "looks/BattleHudView.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "battle/LogicGame.h"
#include "campaign/EconomyGate.h"
#include "data/IDs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

namespace {

// "A / B" into text, reusing its room.
void Fraction(Platform::Text* text, int a, int b) {
    // Two ints of at most 11 characters and the separator come to 25, so the buffer always holds
    // the whole text and n is its true length.
    if (!text) return;
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%d / %d", a, b);
    text->text.assign(buffer, static_cast<size_t>(n));
}

}  // namespace

void BattleHudView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
    visit(gate);
    visit(txtLevel);
    visit(txtWave);
    visit(txtTime);
    visit(allyFill);
    visit(allyText);
    visit(enemyFill);
    visit(enemyText);
    visit(food);
    visit(foodFill);
    visit(foodText);
    visit(foodShadow);
}

void BattleHudView::OnStart() {
    ManagerEvent::RegEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE,
                           EventHandler::Of(this, &BattleHudView::OnLanguage));
    registered_ = true;
    Relabel();
}

void BattleHudView::OnDestroy() {
    // Removes the handler only if OnStart registered it. The object and method must be the same
    // pair as there, and a handler left behind would point at a destroyed view.
    if (registered_)
        ManagerEvent::RemoveEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE,
                                  EventHandler::Of(this, &BattleHudView::OnLanguage));
}

void BattleHudView::Relabel() {
    if (txtLevel)
        txtLevel->text = ManagerLanguage::Get(IDs::LANG_ID_LEVEL) + " " + std::to_string(level + 1);
    wave_ = -1;  // the wave's word is written with its numbers
}

void BattleHudView::Core(Platform::Image* fill, Platform::Text* text, int hp, int maxHP,
                         int& shown) {
    // shown is the caller's own remembered value, ally_ or enemy_, so the two bars share this code
    // without sharing state.
    if (hp == shown) return;
    shown = hp;
    if (fill) fill->fillAmount = maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0;
    Fraction(text, hp, maxHP);
}

void BattleHudView::OnUpdate() {
    // Nothing is updated until the game and both cores are there, the food meter included.
    if (!game || !game->coreAlly || !game->coreEnemy) return;
    const int waves = static_cast<int>(game->level.listWave.size());
    if ((game->wave != wave_ || waves != waves_) && txtWave && waves > 0) {
        wave_ = game->wave;
        waves_ = waves;
        char buffer[48];
        const int n =
            std::snprintf(buffer, sizeof buffer, "%s %d / %d",
                          ManagerLanguage::Get(IDs::LANG_ID_WAVE_CAPS).c_str(), wave_ + 1, waves);
        txtWave->text.assign(buffer, static_cast<size_t>(n));
    }
    const int seconds = static_cast<int>(std::floor(game->timer));
    if (seconds != seconds_ && txtTime) {
        seconds_ = seconds;
        char buffer[16];
        // 125 seconds gives "02:05". Minutes are not wrapped into hours, so 3600 seconds reads
        // "60:00".
        const int n = std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
        txtTime->text.assign(buffer, static_cast<size_t>(n));
    }
    Core(allyFill, allyText, game->coreAlly->hp, game->coreAlly->maxHP, ally_);
    Core(enemyFill, enemyText, game->coreEnemy->hp, game->coreEnemy->maxHP, enemy_);
    const bool foodOn = gate && gate->on;
    // foodOn_ starts false, so a battle without the food rule never touches the group here; it has
    // to begin hidden.
    if (food && foodOn != foodOn_) {
        foodOn_ = foodOn;
        food->SetActive(foodOn);
    }
    if (!foodOn) return;
    const FoodGate& g = gate->Gate();
    const int have = static_cast<int>(g.Food());
    // The bar follows the exact amount every frame while the number waits for a whole unit: 7.6 of
    // 10 fills 0.76 and reads "7 / 10".
    if (foodFill) foodFill->fillAmount = g.Cap() > 0 ? g.Food() / g.Cap() : 0;
    if (have != food_) {
        food_ = have;
        Fraction(foodText, have, static_cast<int>(g.Cap()));
        Fraction(foodShadow, have, static_cast<int>(g.Cap()));
    }
}

}  // namespace Kolvar
