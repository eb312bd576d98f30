#pragma once
// SkeletonJson: reads the skeleton file format (docs/skeleton-format.md) into a
// SkeletonDataAsset. Every fault is a SkeletonFormatError naming the file and the place in it.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonDataAsset.h"

namespace Platform {

class SkeletonFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SkeletonJson {
  public:
    // Finds a page's picture by its resource path.
    using PictureLoader = std::function<SpriteRef(const std::string& path)>;

    // Reads a skeleton file's text; name names it in errors and becomes the asset's name.
    // Pictures come from Resources::LoadSprite unless loadPicture is given.
    static std::shared_ptr<SkeletonDataAsset> Read(std::string_view text, const std::string& name,
                                                   const PictureLoader& loadPicture = {});
};

}  // namespace Platform
