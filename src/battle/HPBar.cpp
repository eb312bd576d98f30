/*
 * Keeps a bar on its unit: each Show restarts the countdown that OnUpdate runs until the bar is
 * hidden.
 */
#include "battle/HPBar.h"

#include "battle/Unit.h"
#include "util/Ez.h"

namespace Kolvar {

void HPBar::Show(Unit* target_) {
    target = target_;
    SetFrameData(target);
    Ez::SetPos(this, target->gameObject()->Position());
    const float f = target->hpF();
    // Tested before SetActive below, after which a reused bar could not be told from one already
    // showing.
    if (gameObject()->activeSelf())
        progressImage->SetTargetValue(f);  // glides from what it shows
    else
        progressImage->Set(f, nullptr);
    gameObject()->SetActive(true);
    timer = 0;
}

void HPBar::OnUpdate() {
    if (target) Ez::SetPos(this, target->gameObject()->Position());
    timer += Ez::TimeMod();
    if (timer > hideTime) gameObject()->SetActive(false);
}

void HPBar::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(progressImage);
    visit(target);
}

}  // namespace Kolvar
