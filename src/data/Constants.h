#pragma once
// Constants: animation names (element 0 of each array is the one played), language codes and
// the core ids.

#include <array>

namespace Kolvar {

class Constants {
  public:
    Constants() = delete;

    // Animation names.
    static constexpr std::array<const char*, 1> ANIMATION_ATTACK = {"attack"};
    static constexpr std::array<const char*, 1> ANIMATION_DIE = {"dead_1"};
    static constexpr std::array<const char*, 1> ANIMATION_HIT = {"get_hit_1"};
    static constexpr std::array<const char*, 1> ANIMATION_IDLE = {"idle"};
    static constexpr std::array<const char*, 1> ANIMATION_MOVE = {"run"};
    static constexpr std::array<const char*, 1> ANIMATION_SKILL = {"Skill"};

    // Language codes of the player record.
    static constexpr const char* LANGUAGE_EN = "en";
    static constexpr const char* LANGUAGE_VI = "vi";

    // Unit ids of the two cores, and the money a new player starts with; no logic reads them.
    static constexpr int CORE_ALLY = 100;
    static constexpr int CORE_ENEMY = 500;
    static constexpr int STARTING_MONEY = 1000;
};

}  // namespace Kolvar
