#pragma once
// Styles a health bar each frame: floats over its unit's head (the height its kind's art
// gives), the fill in the unit's team colour, warming to amber as health runs low. It styles
// after the frame's updates and again when the bar is drawn, so that a bar handed to a unit in
// the middle of a frame (before its first update) shows that unit's height and colour at once:
// the view draws nothing and comes before the bar's frame (which is nearer). A styling finds
// its kind and mixes its colour only when the unit, its health or its side changed since the last
// one; the bar's height and fill colour are the view's alone to set.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace Kolvar {

class HPBar;
class Unit;
class UnitArtBook;

class HPBarView : public Platform::ComponentBase<HPBarView> {
  public:
    HPBar* bar = nullptr;
    Platform::GameObject* frame = nullptr;  // lifted to the unit's bar height
    Platform::Image* fill = nullptr;
    std::shared_ptr<const UnitArtBook> art;  // the bar heights of the kinds

    // The unit styled last is the frame data, asked for a few calls ahead.
    void OnLateUpdate() override;
    void Draw(Platform::DrawContext&) const override { Style(); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Style() const;

    // What the last styling showed (none yet: no unit).
    struct Styled {
        const Unit* target = nullptr;
        int id = 0, hp = 0, maxHP = 0;
        bool enemy = false;
    };
    // Styles for the unit as it is now (kept out of the frame's check).
    [[gnu::noinline]] void Restyle(const Unit* target, bool enemy) const;

    mutable Platform::Transient<Styled> styled_;
};

}  // namespace Kolvar
