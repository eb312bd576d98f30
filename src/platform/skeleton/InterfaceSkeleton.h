#pragma once
// InterfaceSkeleton: a skeleton drawn inside the user interface (under a Canvas), in hierarchy
// order with the other interface elements. With raycastTarget on, the box around what it draws
// takes pointer events, so an animated picture can be a button face.

#include "platform/skeleton/SkeletonComponent.h"

namespace Platform {

class InterfaceSkeleton : public ComponentBase<InterfaceSkeleton, SkeletonComponent> {
  public:
    bool raycastTarget = false;

    bool HitTest(Vec2 point) const override {
        Rect box;
        return raycastTarget && Bounds(box) && box.Contains(point);
    }
};

}  // namespace Platform
