#include "battle/HPLoss.h"

#include <charconv>

#include "util/Ez.h"

namespace Kolvar {

void HPLoss::Show(int damage) {
    // Formatted into a buffer: a short text fits the label's own room, so no allocation.
    char digits[16];
    digits[0] = '-';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, damage).ptr;
    if (txt) txt->text.assign(digits, end);
    ++shows.value();
    gameObject()->SetActive(true);
    timer = 0;
}

void HPLoss::OnUpdate() {
    Ez::AddLposY(this, 1);  // per frame, not scaled by the game's speed
    timer += Ez::TimeMod();
    if (timer > hideTime) gameObject()->SetActive(false);
}

}  // namespace Kolvar
