#include "looks/SpawnButtonView.h"

#include <algorithm>
#include <optional>

#include "battle/BtnSpawn.h"
#include "data/Constants.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

void SpawnButtonView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(button);
    visit(icon);
    visit(rim);
    visit(caption);
}

void SpawnButtonView::OnUpdate() {
    if (!button) return;
    const std::string& language = SaveData::Instance().language;
    if (button->id == shownId_ && language == shownLanguage_) return;
    const UnitData* kind = UnitData::GetData(button->id);
    if (!kind) return;
    const bool newKind = button->id != shownId_;
    shownId_ = button->id;
    shownLanguage_ = language;
    std::optional<UnitArt> own;
    const UnitArt* shown = art ? art->Find(kind->id) : nullptr;
    if (!shown) shown = &own.emplace(*kind);
    if (caption) caption->text = shown->DisplayName();
    if (!newKind) return;  // the language changed: the name only
    const Theme& theme = GetTheme();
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
