#pragma once
// FadeLayer: an opacity for its whole subtree and a switch for whether the subtree takes
// pointer events. With blocksInput off, nothing under it is hit; with it on, its pictures that
// are hit targets catch the pointer (a full-screen cover then swallows every tap).

#include "platform/engine/Component.h"

namespace Platform {

class FadeLayer : public ComponentBase<FadeLayer> {
  public:
    float alpha = 1;
    bool blocksInput = true;
};

}  // namespace Platform
