#pragma once
// The campaign's texts beyond the game's first table (IDs.h): the barracks, the unit card, the
// end banner's reward and hints; rows of "Datas/Language" from 93 on, before the level editor's (a
// text's number is its row). CampaignText fills the blanks "{0}", "{1}", ... of a text in the
// player's language.

#include <cstdint>
#include <string>
#include <vector>

namespace Kolvar {

struct CampaignTexts {
    static constexpr std::int32_t BARRACKS = 131;
    static constexpr std::int32_t HEALTH = 132;
    static constexpr std::int32_t DAMAGE = 133;
    static constexpr std::int32_t MAX_LEVEL = 134;
    static constexpr std::int32_t UNIT_LEVEL = 135;     // "Lv {0}"
    static constexpr std::int32_t RARITY_COMMON = 136;  // then rare, epic, legendary
    static constexpr std::int32_t GOOD_AGAINST = 140;
    static constexpr std::int32_t WEAK_AGAINST = 141;
    static constexpr std::int32_t BEST = 142;
    static constexpr std::int32_t BUY_LEVELS = 143;
    static constexpr std::int32_t HOLD_FOR_INFO = 144;
    static constexpr std::int32_t HINT_UPGRADE = 145;  // "Upgrade {0} in the barracks"
    static constexpr std::int32_t BEATEN_BY = 154;
};

// The text id of a rarity's name (IDs::UNIT_RARITY_*; an unknown one reads as common).
int RarityText(int rarity);
// The text id in the player's language with "{0}", "{1}", ... replaced by args.
std::string CampaignText(int id, const std::vector<std::string>& args = {});

}  // namespace Kolvar
