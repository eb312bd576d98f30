#pragma once
// KeyAction: runs an action when a key is pressed while its object is active, such as Escape
// (also a phone's Back button) leaving a screen.

#include <functional>

#include "platform/engine/Component.h"

namespace Kolvar {

class KeyAction : public Platform::ComponentBase<KeyAction> {
  public:
    int key = 0;  // a Platform::Key
    std::function<void()> action;

    void OnUpdate() override;
};

}  // namespace Kolvar
