#pragma once
// ManagerAsset: holds the icon data asset of the screen for game code that wants its pictures.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "services/lifecycle/IconData.h"

namespace Kolvar {

class ManagerAsset : public Platform::ComponentBase<ManagerAsset>,
                     public Platform::LiveInstance<ManagerAsset, "ManagerAsset"> {
  public:
    std::shared_ptr<const IconData> iconData;  // set by the screen

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Kolvar
