#pragma once
// Sky, hills, the grass and the trodden lane the battle is fought on, drawn far behind
// everything as one coloured mesh made once; drawn first in a frame, it is the frame's still
// start (platform/ui/DrawList.h), which the software renderer keeps as one picture.

#include <cstdint>
#include <vector>
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawList.h"

namespace Kolvar {

class FieldBackdrop : public Platform::ComponentBase<FieldBackdrop> {
  public:
    void OnCreate() override;
    void Draw(Platform::DrawContext& ctx) const override;
    // A number that changes whenever the drawn items would (position, mapping, opacity).
    uint64_t StillKey(const Platform::DrawContext& ctx) const;

    // What it is made of: a mesh of coloured vertices and bands of plain colour across the
    // field, in field coordinates (y up).
    struct Vertex {
        float x, y;
        Platform::Color color;
    };
    struct Band {
        float y0, y1;
        Platform::Color color;
    };

  private:
    std::vector<Vertex> vertices_;  // field coordinates
    std::vector<uint32_t> indices_;
    size_t meshSplit_ = 0;     // indices before it: the sky's; from it: the ground's
    std::vector<Band> bands_;  // plain colour across the field, bottom to top per part
    size_t skyBands_ = 0;      // bands before it: the sky's
    mutable std::vector<Platform::MeshVertex> screen_;  // vertices_ in screen pixels
    mutable uint64_t screenKey_ = 0;                    // the key screen_ was made for
};

}  // namespace Kolvar
