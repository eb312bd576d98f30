/*
 * Init may run before or after OnStart, since a tap reads id and act only when it happens.
 */
#include "battle/BtnSpawn.h"

namespace Kolvar {

void BtnSpawn::Init(int id_, std::function<void(int)> act_) {
    id = id_;
    act = std::move(act_);
}

void BtnSpawn::OnStart() {
    if (btnSpawn) btnSpawn->OnClick([this] { OnClickSpawn(); });
}

void BtnSpawn::OnClickSpawn() {
    if (act) act(id);
}

}  // namespace Kolvar
