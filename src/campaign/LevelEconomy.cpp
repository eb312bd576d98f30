/*
 * Picks a level's row by the largest id not above it, so the table's rows may stand in any order.
 */
#include "campaign/LevelEconomy.h"

#include "data/DataTable.h"

namespace Kolvar {

std::optional<std::vector<LevelEconomy>> LevelEconomy::list;

const std::vector<LevelEconomy>& LevelEconomy::List() {
    return DataTable::Load(list, "Datas/Campaign", [](const LevelEconomy& row) {
        return row.id >= 0 && row.foodCap >= 0 && row.foodRate >= 0;
    });
}

LevelEconomy LevelEconomy::For(int level) {
    const LevelEconomy* best = nullptr;
    // With rows 0, 2 and 5, level 4 takes row 2; of equal ids the first stays.
    for (const LevelEconomy& row : List())
        if (row.id <= level && (!best || row.id > best->id)) best = &row;
    if (best) return *best;
    LevelEconomy fallback;
    fallback.id = level;
    fallback.foodStart = 100;
    fallback.foodRate = 10;
    fallback.foodCap = 300;
    return fallback;
}

void LevelEconomy::Unload() {
    list.reset();
}

}  // namespace Kolvar
