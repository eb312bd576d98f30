/*
 * Shows where a dragged spawn button would place its unit. On each update OnUpdate looks for the
 * dragged button, switches the band, row line and ghost on or off, then places them relative to
 * the allied core. ShowGhost moves the figure every time but loads it again only when the kind
 * changes.
 */
#include "looks/SpawnDragView.h"

#include "battle/BtnSpawn.h"
#include "battle/LogicGame.h"
#include "data/Constants.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/engine/GameObject.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Image.h"
#include "util/Ez.h"

namespace Kolvar {

void SpawnDragView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
    visit(band);
    visit(rowLine);
    visit(ghost);
}

void SpawnDragView::OnUpdate() {
    const BtnSpawn* dragged = nullptr;
    if (game)
        for (const BtnSpawn* b : game->listBtnSpawn)
            if (b->gameObject()->activeSelf() && b->Dragging()) dragged = b;
    // An empty row means there is a drag but no valid drop row, which leaves the band as the only
    // marker. Visibility is set before the returns below, so ending a drag hides all three.
    const std::optional<float> row = dragged ? dragged->DragRow() : std::nullopt;
    if (band) band->gameObject()->SetActive(dragged != nullptr);
    if (rowLine) rowLine->gameObject()->SetActive(row.has_value());
    if (ghost) ghost->gameObject()->SetActive(row.has_value());
    // A dragged button can only have come from game's list, so game needs no further null check
    // here.
    if (!dragged || !game->coreAlly) return;
    const Platform::Vec3 core = Ez::GetLpos(game->coreAlly);
    const float x = core.x + LogicGame::kBandAhead;
    if (band) {
        // The band is centred between its limits and as tall as their difference: limits of 20 and
        // 80 give centre 50 and height 60.
        const float low = core.y + LogicGame::kBandLow, high = core.y + LogicGame::kBandHigh;
        band->gameObject()->SetLocalPosition(
            {x, (low + high) / 2, band->gameObject()->LocalPosition().z});
        band->size = {GetTheme().sizes.tapBandWidth, high - low};
    }
    if (!row) return;
    const float y = core.y + LogicGame::BandRow(*row);
    if (rowLine)
        rowLine->gameObject()->SetLocalPosition({x, y, rowLine->gameObject()->LocalPosition().z});
    ShowGhost(dragged->id, x, y);
}

void SpawnDragView::ShowGhost(int kindId, float x, float y) {
    if (!ghost) return;
    Platform::GameObject* o = ghost->gameObject();
    o->SetLocalPosition({x, y, o->LocalPosition().z});
    if (kindId == ghostKind_) return;
    const UnitArt* shown = art ? art->Find(kindId) : nullptr;
    if (!shown) return;
    // Set only after art is found, so a failed lookup is repeated on the next call.
    ghostKind_ = kindId;
    ghost->skeletonDataAsset = shown->skeleton;
    ghost->initialSkinName = shown->allySkin;
    ghost->startingAnimation = Constants::ANIMATION_IDLE[0];
    ghost->color = GetTheme().colors.spawnGhost;
    ghost->Initialize(true);
}

}  // namespace Kolvar
