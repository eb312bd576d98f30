#pragma once
// SpawnGateView: dresses a spawn button by the campaign's food rule: its unit's cost on a
// plate, a grey veil while the food is short, a sweep across the button for the cooldown left
// after a spawn, and "Unlocks at level N" over a kind the player has not reached. Without a
// gate, or with free spawning, it shows none of them. Texts change only with the button's kind.

#include <string>

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Kolvar {

class BtnSpawn;
class EconomyGate;

class SpawnGateView : public Platform::ComponentBase<SpawnGateView> {
  public:
    BtnSpawn* button = nullptr;
    EconomyGate* gate = nullptr;
    Platform::GameObject* costPlate = nullptr;
    Platform::Text* cost = nullptr;
    Platform::Image* veil = nullptr;   // grey while the food is short
    Platform::Image* sweep = nullptr;  // its fill is the cooldown left
    Platform::GameObject* lock = nullptr;
    Platform::Text* lockText = nullptr;
    // The button's name plate: a name on two lines would lie half under the lock, so it is
    // hidden while the kind is locked (the lock says when it comes).
    Platform::GameObject* namePlate = nullptr;
    Platform::Text* name = nullptr;

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

    // "Unlocks at level N" on two lines: the text's last word moves down with the number.
    static std::string LockCaption(const std::string& text, int level);

  private:
    void Dress();
    int dressedId_ = -1;
    std::string dressedLanguage_;
    bool dressedOn_ = false;
};

}  // namespace Kolvar
