#pragma once
// ObjectUnit: one palette entry, an id and the picture shown in the palette and on placed
// widgets.

#include "platform/ui/Sprite.h"

namespace WorldEditor {

class ObjectUnit {
  public:
    int id = 0;                  // becomes the id of the spawn entries made from it
    Platform::SpriteRef sprite;  // the picture of the palette slot and of placed widgets
};

}  // namespace WorldEditor
