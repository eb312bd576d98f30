#pragma once
// IconData: the icon data asset, ten lists of pictures for food, upgrades and the shop. Nothing
// in the game reads it yet.

#include <vector>

#include "platform/ui/Sprite.h"

namespace Kolvar {

struct IconData {
    std::vector<Platform::SpriteRef> arrFood0, arrFood1, arrFood2, arrFood3;
    std::vector<Platform::SpriteRef> arrFoodBig0, arrFoodBig1, arrFoodBig2, arrFoodBig3;
    std::vector<Platform::SpriteRef> arrUpgrade;
    std::vector<Platform::SpriteRef> arrShop;
};

}  // namespace Kolvar
