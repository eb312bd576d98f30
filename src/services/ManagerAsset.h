#pragma once
// ManagerAsset: holds the icon data asset of the screen for game code that wants its pictures.

#include <memory>

#include "platform/engine/Component.h"
#include "services/IconData.h"

namespace Kolvar {

class ManagerAsset : public Platform::ComponentBase<ManagerAsset> {
  public:
    // The live manager, set when it is created.
    static inline ManagerAsset* Instance = nullptr;

    std::shared_ptr<const IconData> iconData;  // set by the screen

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Kolvar
