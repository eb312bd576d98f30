#pragma once
// SkeletonDataAsset: a loaded skeleton file: the shared skeleton data and the atlas pages (the
// pictures its regions lie on, each with its material). Components that show a skeleton hold
// one; copies of a component share it.

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

struct AtlasPage {
    std::string name;
    SpriteRef picture;
    MaterialRef material;  // the page's primary material
};

class SkeletonDataAsset;
using SkeletonDataAssetRef = std::shared_ptr<const SkeletonDataAsset>;

class SkeletonDataAsset {
  public:
    std::string name;  // the resource path it was loaded from, or the name it was given
    std::shared_ptr<const SkeletonData> data;
    std::vector<AtlasPage> atlases;  // in file order

    // The material of the first atlas page, or nullptr when the skeleton has no pages.
    MaterialRef PrimaryMaterial() const {
        return atlases.empty() ? nullptr : atlases.front().material;
    }

    // Loads the skeleton resource at path ("skeletons/figure" is
    // resources/skeletons/figure.json); nullptr and a logged error naming the file and the
    // fault when it is missing or not a valid skeleton file.
    static SkeletonDataAssetRef Load(const std::string& path);
};

}  // namespace Platform
