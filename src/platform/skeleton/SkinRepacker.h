#pragma once
// SkinRepacker: puts every picture region a skin's attachments are drawn from into one new packed
// picture (32-bit RGBA, no mipmaps) and makes a skin whose attachments are drawn from it, so the
// whole skin draws with one picture and one material. Attachments without a region (points,
// coloured meshes) are carried over unchanged.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/skeleton/Skin.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

struct RepackOptions {
    int maxSize = 1024;  // the packed picture's largest side, pixels
    int padding = 2;     // the gap between packed regions, pixels
};

struct RepackedSkin {
    std::shared_ptr<Skin> skin;
    SpriteRef texture;     // nullptr when the skin draws from no picture
    MaterialRef material;  // a new material with the source material's properties
};

// The regions do not fit one picture of the largest allowed size.
class RepackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SkinRepacker {
  public:
    // Repacks source into a new skin named newName. Equal regions (same picture and rectangle)
    // are packed once. The new material copies sourceMaterial's shader and floats (the default
    // look when it is nullptr). Throws RepackError naming the skin when the regions do not fit.
    static RepackedSkin Repack(const Skin& source, const std::string& newName,
                               const Material* sourceMaterial, const RepackOptions& options = {});
};

}  // namespace Platform
