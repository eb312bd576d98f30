/*
 * Keeps a spawn button's name, rim and figure in step with the button's kind and the chosen
 * language. OnUpdate compares both with what it last showed and returns early when neither
 * changed. A new kind refreshes everything, while a new language only passes the name through
 * ShowName, which uses NameLines to break it and sizes the plate to match.
 */
#include "looks/SpawnButtonView.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "battle/BtnSpawn.h"
#include "data/Constants.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/engine/GameObject.h"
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

// Counts UTF-8 code points by skipping continuation bytes, so accented letters count once.
// "Ancient Stone Guard" has 19 points with gaps after 7 and 13; the doubled distances are 5 and 7,
// so it breaks after "Ancient". Doubling avoids halving an odd count, and a leading space is never
// chosen because its distance equals the starting bestDistance.
std::string SpawnButtonView::NameLines(const std::string& name) {
    // Code points before each byte; a name's gap nearest its middle breaks it.
    auto isStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    const auto points = std::count_if(name.begin(), name.end(), isStart);
    if (points <= kLongestOneLineName) return name;
    size_t best = std::string::npos;
    long bestDistance = points;
    long before = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ' ' && std::abs(2 * before - points) < bestDistance) {
            best = i;
            bestDistance = std::abs(2 * before - points);
        }
        if (isStart(name[i])) ++before;
    }
    if (best == std::string::npos) return name;
    return name.substr(0, best) + "\n" + name.substr(best + 1);
}

// The caller must have checked caption. With a 38-high plate, two lines give a height of 72 and a
// centre of -47 + 17 = -30, so the lower edge stays at -66. Starting from kPlateY rather than the
// current position stops repeated calls from drifting.
void SpawnButtonView::ShowName(const std::string& name) {
    caption->text = NameLines(name);
    // Two lines take a plate twice as tall, grown up over the figure's feet.
    const bool two = caption->text.find('\n') != std::string::npos;
    const Theme& t = GetTheme();
    const float height = two ? 2 * t.sizes.spawnPlate.y - 4 : t.sizes.spawnPlate.y;
    caption->size.y = height - 2;
    Platform::GameObject* plate = caption->gameObject()->parent();
    if (!plate) return;
    if (auto* image = plate->GetComponent<Platform::Image>()) image->size.y = height;
    const Platform::Vec3 at = plate->LocalPosition();
    plate->SetLocalPosition({at.x, kPlateY + (height - t.sizes.spawnPlate.y) / 2, at.z});
}

void SpawnButtonView::OnUpdate() {
    if (!button) return;
    const std::string& language = SaveData::Instance().language;
    if (button->id == shownId_ && language == shownLanguage_) return;
    const UnitData* kind = UnitData::GetData(button->id);
    if (!kind) return;
    const bool newKind = button->id != shownId_;
    // Recorded only once the kind is found, so an unknown id is tried again on the next update.
    shownId_ = button->id;
    shownLanguage_ = language;
    // Holds the fallback art that shown may point into, so it must outlive the last use of shown.
    std::optional<UnitArt> own;
    const UnitArt* shown = art ? art->Find(kind->id) : nullptr;
    if (!shown) shown = &own.emplace(*kind);
    if (caption) ShowName(shown->DisplayName());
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
