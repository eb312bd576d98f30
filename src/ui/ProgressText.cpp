/*
 * TargetValue fixes a signed step once, and OnUpdate adds its whole part each frame until the
 * target is within one step, then lands on it exactly.
 */
#include "ui/ProgressText.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "util/Ez.h"

namespace Kolvar {

void ProgressText::OnCreate() {
    txt = GetComponent<Platform::Text>();
    if (txt == nullptr)
        Platform::Log::Error("ProgressText has no Text on its object to show its number",
                             gameObject()->Path());
}

void ProgressText::Set(int cur) {
    currentValue = cur;
    targetValue = cur;
    Show();
}

void ProgressText::TargetValue(int value) {
    targetValue = value;
    // Widened to 64 bits because two ints of opposite sign can differ by more than an int holds.
    d = static_cast<float>(static_cast<int64_t>(value) - currentValue) / 60.0f;
    // A step under 1 would be cut to 0 in OnUpdate and the count would stand still.
    if (std::fabs(d) < 1) d = d > 0 ? 1.0f : -1.0f;
}

void ProgressText::OnUpdate() {
    if (currentValue == targetValue) return;
    const double gap = static_cast<double>(targetValue) - currentValue;
    // From 0 to 600 the step is 10: after 59 frames the gap is 10 and the sixtieth lands.
    if (std::fabs(d) >= std::fabs(gap))
        currentValue = targetValue;
    else
        currentValue += static_cast<int>(std::trunc(d));
    Show();
}

void ProgressText::Show() {
    if (txt != nullptr) txt->text = Ez::ConvertMoney(currentValue, false, false);
}

void ProgressText::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(txt);
}

}  // namespace Kolvar
