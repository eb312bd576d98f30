#pragma once
// Styles a health bar each frame: floats over its unit's head (the height its kind's art
// gives), the fill in the unit's team colour, warming to amber as health runs low. It styles
// after the frame's updates and again when the bar is drawn, so that a bar handed to a unit in
// the middle of a frame (before its first update) shows that unit's height and colour at once:
// the view draws nothing and comes before the bar's frame (which is nearer).

#include <memory>

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace Kolvar {

class HPBar;
class UnitArtBook;

class HPBarView : public Platform::ComponentBase<HPBarView> {
  public:
    HPBar* bar = nullptr;
    Platform::GameObject* frame = nullptr;  // lifted to the unit's bar height
    Platform::Image* fill = nullptr;
    std::shared_ptr<const UnitArtBook> art;  // the bar heights of the kinds

    void OnLateUpdate() override { Style(); }
    void Draw(Platform::DrawContext&) const override { Style(); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Style() const;
};

}  // namespace Kolvar
