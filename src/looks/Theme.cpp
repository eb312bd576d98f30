/*
 * Builds the single theme on first use and picks side colours from it.
 */
#include "looks/Theme.h"

namespace Kolvar {

const Theme& GetTheme() {
    static const Theme theme;
    return theme;
}

Platform::Color TeamColor(bool enemy) {
    return enemy ? GetTheme().colors.enemy : GetTheme().colors.ally;
}

}  // namespace Kolvar
