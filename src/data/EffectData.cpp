/*
 * Keeps all rows unfiltered; a pointer from GetData refers to the stored list and dangles once
 * Unload has dropped it.
 */
#include "data/EffectData.h"

#include "data/DataTable.h"

namespace Kolvar {

std::optional<std::vector<EffectData>> EffectData::listEffectData;

const std::vector<EffectData>& EffectData::ListEffectData() {
    return DataTable::Load(listEffectData, "Datas/Effect", [](const EffectData&) { return true; });
}

const EffectData* EffectData::GetData(int id) {
    return DataTable::Find(ListEffectData(), id);
}

void EffectData::Unload() {
    listEffectData.reset();
}

}  // namespace Kolvar
