/*
 * The filter accepts every row, and GetData points into the static list, so its result must not be
 * used after Unload.
 */
#include "data/AttackData.h"

#include "data/DataTable.h"

namespace Kolvar {

std::optional<std::vector<AttackData>> AttackData::listAttackData;

const std::vector<AttackData>& AttackData::ListAttackData() {
    return DataTable::Load(listAttackData, "Datas/Attack", [](const AttackData&) { return true; });
}

const AttackData* AttackData::GetData(int id) {
    return DataTable::Find(ListAttackData(), id);
}

void AttackData::Unload() {
    listAttackData.reset();
}

}  // namespace Kolvar
