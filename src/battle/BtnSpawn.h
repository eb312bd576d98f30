#pragma once
// BtnSpawn: a spawn button that sends one allied unit of its kind into the field. It imposes no
// cost, cooldown or limit of its own.

#include <functional>

#include "platform/engine/Component.h"
#include "ui/EasyButton.h"

namespace Kolvar {

class BtnSpawn : public Platform::ComponentBase<BtnSpawn> {
  public:
    EasyButton* btnSpawn = nullptr;  // the button that is tapped
    int id = 0;                      // the unit kind it spawns
    std::function<void(int)> act;    // what a tap does (the battle's OnClickSpawn); may be empty

    // Stores the kind and the callback.
    void Init(int id, std::function<void(int)> act);
    // Registers OnClickSpawn as the button's tap action.
    void OnStart() override;
    // Calls act with id; nothing without act.
    void OnClickSpawn();

    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(btnSpawn); }
};

}  // namespace Kolvar
