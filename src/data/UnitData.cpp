/*
 * Keeps the active unit rows in one static list that is filled on demand and searched by id.
 */
#include "data/UnitData.h"

#include <limits>

#include "data/DataTable.h"

namespace Kolvar {

std::optional<std::vector<UnitData>> UnitData::listUnitData;

float UnitData::AttackDelay() const {
    // Minus zero also lands here, where the division would give minus infinity.
    if (attPerSecond == 0) return std::numeric_limits<float>::infinity();
    return 1.0f / attPerSecond;
}

const std::vector<UnitData>& UnitData::ListUnitData() {
    return DataTable::Load(listUnitData, "Datas/Unit",
                           [](const UnitData& row) { return row.active; });
}

const UnitData* UnitData::GetData(int id) {
    return DataTable::Find(ListUnitData(), id);
}

void UnitData::Unload() {
    // Destroys the stored rows, so pointers into them must not be used afterwards.
    listUnitData.reset();
}

}  // namespace Kolvar
