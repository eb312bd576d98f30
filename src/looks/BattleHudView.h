#pragma once
// BattleHudView: the battle's heads-up display: the level and the wave ("WAVE 2 / 5"), the
// battle's clock, both cores' health as bars with their numbers, always shown, and the food
// meter of the campaign's rule. Each text is rewritten only when its number changes, in short
// texts that fit the strings' own room, so a battle frame allocates nothing for it.

#include "platform/engine/Component.h"
#include "services/events/ManagerEvent.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Kolvar {

class EconomyGate;
class LogicGame;

class BattleHudView : public Platform::ComponentBase<BattleHudView> {
  public:
    LogicGame* game = nullptr;
    EconomyGate* gate = nullptr;  // none: no food meter
    int level = 0;                // 0-based
    Platform::Text* txtLevel = nullptr;
    Platform::Text* txtWave = nullptr;
    Platform::Text* txtTime = nullptr;
    Platform::Image* allyFill = nullptr;
    Platform::Text* allyText = nullptr;
    Platform::Image* enemyFill = nullptr;
    Platform::Text* enemyText = nullptr;
    Platform::GameObject* food = nullptr;  // the meter's group
    Platform::Image* foodFill = nullptr;
    Platform::Text* foodText = nullptr;
    Platform::Text* foodShadow = nullptr;  // the number again under it, dark: read on the fill

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // The bus handler of EVENT_CHANGE_LANGUAGE.
    void OnLanguage(const EventPayload&) { Relabel(); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
    // The language changed: the labels with words are written again.
    void Relabel();

  private:
    void Core(Platform::Image* fill, Platform::Text* text, int hp, int maxHP, int& shown);
    int wave_ = -1, waves_ = -1, seconds_ = -1, ally_ = -1, enemy_ = -1, food_ = -1;
    bool foodOn_ = false;
    bool registered_ = false;
};

}  // namespace Kolvar
