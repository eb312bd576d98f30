#include "ui/ProgressImage.h"

#include <algorithm>
#include <cmath>

namespace Kolvar {

void ProgressImage::ShowFill(float value) {
    if (img) img->fillAmount = std::clamp(value - std::trunc(value), 0.0f, 1.0f);
}

void ProgressImage::Set(float cur, std::function<void()> full) {
    funcFull = std::move(full);
    currentValue = cur;
    targetValue = cur;
    ShowFill(cur);
}

void ProgressImage::SetTargetValue(float value) {
    targetValue = value;
    d = (value - currentValue) / 60;
    if (std::fabs(d) < min)
        d = d > 0 ? min : -min;  // a zero difference gives -min: nothing moves anyway
    else if (std::fabs(d) > 20 * min)
        d = d > 0 ? 20 * min : -20 * min;
}

void ProgressImage::OnUpdate() {
    if (currentValue == targetValue) return;
    if (std::fabs(targetValue - currentValue) <= std::fabs(d))
        currentValue = targetValue;
    else
        currentValue += d;
    const float before = img ? img->fillAmount : 0;
    ShowFill(currentValue);
    const float after = img ? img->fillAmount : 0;
    // The fill went back while the value went on: it crossed a whole number.
    if ((d > 0 && after < before) || (d < 0 && after > before))
        if (funcFull) funcFull();
}

}  // namespace Kolvar
