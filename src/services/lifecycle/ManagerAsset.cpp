/*
 * Ties the live-manager registration to the component's creation and destruction.
 */
#include "services/lifecycle/ManagerAsset.h"

namespace Kolvar {

void ManagerAsset::OnCreate() {
    Claim();
}

void ManagerAsset::OnDestroy() {
    Release();
}

}  // namespace Kolvar
