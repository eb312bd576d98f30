/*
 * Registers the latest created manager until its destruction.
 */
#include "services/ManagerAsset.h"

namespace Kolvar {

void ManagerAsset::OnCreate() {
    Instance = this;
}

void ManagerAsset::OnDestroy() {
    // A replaced manager leaves its successor registered.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Kolvar
