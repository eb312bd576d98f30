/*
 * Turns a damage number's timer into an opacity and a scale, writing them only when they or the
 * number's show count differ from the last write.
 */
#include "looks/HPLossView.h"

#include <algorithm>
#include "battle/HPLoss.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Kolvar {

void HPLossView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(number);
    visit(outline);
    visit(label);
}

void HPLossView::OnLateUpdate() {
    if (!number || !number->txt) return;
    const float t = number->timer / HPLoss::hideTime;
    // Full until 65% of hideTime, then linear to 0 at its end: t = 0.825 gives 0.5.
    const float alpha = t < 0.65f ? 1.f : std::max(0.f, 1 - (t - 0.65f) / 0.35f);
    // Shrinks from 1.35 to 1 over the first 12%: t = 0.06 gives 1.175.
    const float pop = t < 0.12f ? 1.35f - 0.35f * t / 0.12f : 1.f;
    // The same number at the same stage: what it shows is what the last frame wrote.
    if (number->shows == shows_.value() && alpha == alpha_ && pop == pop_) return;
    Write(alpha, pop);
}

void HPLossView::Write(float alpha, float pop) {
    shows_ = number->shows.value();
    alpha_ = alpha;
    pop_ = pop;
    number->txt->color.a = alpha;
    if (outline) {
        if (outline->text != number->txt->text) outline->text = number->txt->text;
        outline->color.a = alpha * 0.85f;
    }
    if (label) label->SetLocalScale({pop, pop, 1});
}

}  // namespace Kolvar
