/*
 * Keeps an editor card's looks in step with the unit it stands for. Refresh takes the kind and
 * side from the placed object or the palette slot and compares them, with the language, to what
 * was last shown. Only on a difference does it look the kind up in the art book and rewrite the
 * colour, name and figure.
 */
#include "looks/UnitCardView.h"

#include <string>

#include "editor/ObjectData.h"
#include "editor/ObjectPrefab.h"
#include "editor/ObjectSlot.h"
#include "looks/MeshWriter.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

void UnitCardView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(placed);
    visit(slot);
    visit(card);
    visit(figure);
    visit(name);
}

void UnitCardView::Refresh() const {
    using WorldEditor::ObjectData;
    int id = -1;
    if (placed && placed->type == ObjectData::TYPE_UNIT) id = placed->id;
    // Read second, so a slot holding a unit wins over placed; with neither, id stays -1.
    if (slot && slot->type == ObjectData::TYPE_UNIT) id = slot->id;
    const int side = placed && !placed->IsEnemy() ? 0 : 1;
    const std::string& language = SaveData::Instance().language;
    // shownSide_ starts at -1 while side is 0 or 1, so the first call always gets past this.
    if (id == shownId_ && side == shownSide_ && language == shownLanguage_) return;
    shownId_ = id;
    shownSide_ = side;
    shownLanguage_ = language;
    const bool enemy = side == 1;
    const Theme& theme = GetTheme();
    const UnitArt* kind = art ? art->Find(id) : nullptr;
    if (card)
        card->color = kind ? Mix(theme.colors.card, TeamColor(enemy), theme.colors.cardTint)
                           : Platform::Color::White();
    if (name) name->text = kind ? kind->DisplayName() : std::string();
    if (!figure) return;
    // Without a kind or skeleton the figure is switched off, so the previous unit does not linger.
    figure->SetEnabled(kind && kind->skeleton);
    if (!kind || !kind->skeleton) return;
    figure->skeletonDataAsset = kind->skeleton;
    figure->initialSkinName = kind->Skin(enemy);
    figure->scale = kind->FitScale(theme.sizes.cardFigure, theme.sizes.cardFigureScale);
    figure->Initialize(true);
}

}  // namespace Kolvar
