#pragma once
// The face of a unit card in the editor, a placed one or one of the palette: its kind's own
// figure (its UnitArt, fitted to the card) dressed in the side's skin, its name, and the card
// tinted in the side's colour, so that kinds and sides are told apart at a glance. A placed
// card's side is its picture's facing (mirrored: the player's); palette cards show the enemy,
// the side a new unit joins. Follows the card's kind and side whenever they change.

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Platform {
class Image;
class InterfaceSkeleton;
class Text;
}  // namespace Platform

namespace WorldEditor {
class ObjectPrefab;
class ObjectSlot;
}  // namespace WorldEditor

namespace Kolvar {

class UnitArtBook;

class UnitCardView : public Platform::ComponentBase<UnitCardView> {
  public:
    std::shared_ptr<const UnitArtBook> art;
    WorldEditor::ObjectPrefab* placed = nullptr;  // a placed card: its kind and side
    WorldEditor::ObjectSlot* slot = nullptr;      // or a palette card: its kind
    Platform::Image* card = nullptr;              // tinted by the side
    Platform::InterfaceSkeleton* figure = nullptr;
    Platform::Text* name = nullptr;

    // Dressed whenever its kind, its side or the player's language changes, checked after every
    // frame's updates and, for a card cloned and set during a frame (before its first update), when
    // the card is drawn: this component draws nothing and comes before the card's picture and
    // figure.
    void OnLateUpdate() override { Refresh(); }
    void Draw(Platform::DrawContext&) const override { Refresh(); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Refresh() const;
    mutable int shownId_ = -1;
    mutable int shownSide_ = -1;  // 1: the enemy's
    mutable std::string shownLanguage_;
};

}  // namespace Kolvar
