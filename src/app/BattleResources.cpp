#include "app/BattleResources.h"

#include <stdexcept>

#include "looks/UnitArt.h"
#include "battle/Constants.h"
#include "data/TableCheck.h"
#include "data/UnitData.h"
#include "platform/engine/Resources.h"

namespace Kolvar {

Platform::SkeletonDataAssetRef LoadSkeleton(const std::string& path) {
    Platform::SkeletonDataAssetRef asset = Platform::SkeletonDataAsset::Load(path);
    if (!asset)
        throw std::runtime_error("the battle screen cannot load the skeleton " + path +
                                 " from the resources folder " + Platform::Resources::Root());
    return asset;
}

void CheckBattleResources() {
    if (const std::string problem = TableCheck::Summary(); !problem.empty())
        throw std::runtime_error(problem);
    for (const int id : {Constants::CORE_ALLY, Constants::CORE_ENEMY}) {
        const UnitData* kind = UnitData::GetData(id);
        if (!kind)
            throw std::runtime_error("the unit table (Datas/Unit) has no core of id " +
                                     std::to_string(id));
        LoadSkeleton(UnitSkeletonPath(*kind));
    }
}

}  // namespace Kolvar
