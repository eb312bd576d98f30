/*
 * Loads the matchup and hint tables on demand and picks the hint for a lost battle. ChooseHint
 * tries the hint rows first and falls back to the least upgraded unlocked kind, so it depends on
 * both the player's level and the campaign progress.
 */
#include "campaign/UnitMatchup.h"

#include "campaign/CampaignTexts.h"
#include "campaign/UnitUpgrades.h"
#include "data/DataTable.h"
#include "data/UnitData.h"

namespace Kolvar {

std::optional<std::vector<UnitMatchup>> UnitMatchup::list;
std::optional<std::vector<DefeatHintRow>> DefeatHintRow::list;

const std::vector<UnitMatchup>& UnitMatchup::List() {
    return DataTable::Load(list, "Datas/Matchup", [](const UnitMatchup&) { return true; });
}

const UnitMatchup* UnitMatchup::Of(int id) {
    return DataTable::Find(List(), id);
}

void UnitMatchup::Unload() {
    list.reset();
}

const std::vector<DefeatHintRow>& DefeatHintRow::List() {
    // Rows with a negative textId are left out, since -1 in a DefeatHint means there is nothing to
    // say.
    return DataTable::Load(list, "Datas/Hint",
                           [](const DefeatHintRow& row) { return row.textId >= 0; });
}

void DefeatHintRow::Unload() {
    list.reset();
}

DefeatHint ChooseHint(int beatenBy, int playerLv, const CampaignProgress& progress) {
    const std::vector<const UnitData*> unlocked = UnitUpgrades::Unlocked(playerLv);
    auto isUnlocked = [&](int id) {
        for (const UnitData* kind : unlocked)
            if (kind->id == id) return true;
        return false;
    };
    // Kind 0 means unknown and skips the table. Otherwise table order is priority: a row whose
    // suggestion is still locked is passed over for a later one.
    if (beatenBy != 0)
        for (const DefeatHintRow& row : DefeatHintRow::List())
            if (row.beatenBy == beatenBy && isUnlocked(row.suggest))
                return {row.textId, row.suggest};
    const UnitData* lowest = nullptr;
    // The strict comparison keeps the earlier kind on a tie: levels 2, 1, 1 pick the second kind.
    for (const UnitData* kind : unlocked)
        if (!lowest ||
            UnitUpgrades::LevelOf(progress, kind->id) < UnitUpgrades::LevelOf(progress, lowest->id))
            lowest = kind;
    // With no kind unlocked, the default hint with textId -1 is returned.
    if (!lowest) return {};
    return {CampaignTexts::HINT_UPGRADE, lowest->id};
}

}  // namespace Kolvar
