#include "looks/SpawnButtonView.h"

#include <algorithm>
#include <optional>

#include "battle/BtnSpawn.h"
#include "battle/Constants.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kolvar {

void SpawnButtonView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(button);
    visit(icon);
    visit(rim);
    visit(caption);
}

void SpawnButtonView::OnUpdate() {
    if (!button || button->id == shownId_) return;
    const UnitData* kind = UnitData::GetData(button->id);
    if (!kind) return;
    shownId_ = button->id;
    std::optional<UnitArt> own;
    const UnitArt* shown = art ? art->Find(kind->id) : nullptr;
    if (!shown) shown = &own.emplace(*kind);
    const Theme& theme = GetTheme();
    if (caption) caption->text = shown->DisplayName();
    if (rim) rim->color = theme.colors.rarity[static_cast<size_t>(std::clamp(kind->rarity, 0, 3))];
    if (icon) {
        icon->skeletonDataAsset = shown->skeleton;
        icon->initialSkinName = shown->allySkin;
        icon->startingAnimation = Constants::ANIMATION_IDLE[0];
        icon->scale = shown->FitScale(theme.sizes.spawnIcon, theme.sizes.spawnIconScale);
        icon->Initialize(true);
    }
}

}  // namespace Kolvar
