/*
 * Gathers what is needed to draw and name a unit kind from its row of the unit table. Constructing
 * a UnitArt loads the skeleton and measures its setup pose; FitScale then works from those stored
 * bounds alone. Roster builds one UnitArt per table row, and Find lends out pointers into that
 * book.
 */
#include "looks/UnitArt.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/Constants.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonBounds.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

namespace {

Platform::SkeletonDataAssetRef LoadUnitSkeleton(const UnitData& kind) {
    if (auto asset = Platform::SkeletonDataAsset::Load(UnitSkeletonPath(kind))) return asset;
    return Platform::SkeletonDataAsset::Load("skeletons/figure");
}

}  // namespace

std::string UnitSkeletonPath(const UnitData& kind) {
    if (kind.id == Constants::CORE_ALLY) return "skeletons/units/core_ally";
    if (kind.id == Constants::CORE_ENEMY) return "skeletons/units/core_enemy";
    std::string name;
    // Each byte that is not a letter or digit becomes its own underscore and runs are not merged:
    // "A - B" gives "a___b".
    for (char c : kind.name)
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : '_';
    return "skeletons/units/" + name;
}

UnitArt::UnitArt(const UnitData& kind)
    : kindId(kind.id),
      tableName(kind.name),
      nameText(kind.nameText),
      skeleton(LoadUnitSkeleton(kind)) {
    if (skeleton && Platform::SetupPoseBounds(skeleton->data, allySkin, bounds))
        barHeight = bounds.y + bounds.h + GetTheme().sizes.barClearance;
    else
        barHeight = GetTheme().sizes.barClearance;
}

std::string UnitArt::DisplayName() const {
    if (nameText.empty()) return tableName;
    // out_of_range is a logic_error, not a runtime_error, so both handlers are needed; after
    // either one the table's name is returned.
    try {
        const std::string text = ManagerLanguage::GetByKey(nameText);
        return text.empty() ? tableName : text;
    } catch (const std::out_of_range& e) {
        Platform::Log::Warning("the language table has no name for unit " + tableName, e.what());
    } catch (const std::runtime_error& e) {
        Platform::Log::Warning("the language table cannot be read for unit " + tableName, e.what());
    }
    return tableName;
}

float UnitArt::FitScale(Platform::Vec2 box, float maxScale) const {
    if (bounds.w <= 0 || bounds.h <= 0) return maxScale;
    // The tighter side decides: bounds of 50 by 120 in a box of 100 by 60 give ratios 2 and 0.5,
    // so the scale is at most 0.5.
    return std::min({maxScale, box.x / bounds.w, box.y / bounds.h});
}

std::shared_ptr<const UnitArtBook> UnitArtBook::Roster() {
    auto book = std::make_shared<UnitArtBook>();
    for (const UnitData& kind : UnitData::ListUnitData())
        book->arts_.emplace_back(kind);
    return book;
}

// The pointer aims into arts_, so it must not outlive the book.
const UnitArt* UnitArtBook::Find(int kindId) const {
    for (const UnitArt& art : arts_)
        if (art.kindId == kindId) return &art;
    return nullptr;
}

}  // namespace Kolvar
