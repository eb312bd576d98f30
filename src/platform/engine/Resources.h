#pragma once
// Resources by path, the way the game names them: "Datas/Unit" finds resources/Datas/Unit.json
// (or .txt), "Materials/GreyEffect" a material file, "sprites/x" a picture. The folder is the
// one next to the executable, or where KOLVAR_RESOURCES points, or what SetRoot set.

#include <optional>
#include <string>

#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

class Resources {
  public:
    // The resources folder in use.
    static std::string Root();
    // Uses this folder from now on.
    static void SetRoot(std::string dir);
    // Backend use: remembers the executable's path, to find resources next to it.
    static void SetExecutablePath(const std::string& argv0);

    // The text of a text resource (the tables), or nothing when there is none; throws IoError
    // when it cannot be read or is larger than kMaxTextBytes.
    static std::optional<std::string> LoadText(const std::string& path);
    static constexpr size_t kMaxTextBytes = size_t{64} << 20;
    // A material resource (a JSON file {"shader": ..., "floats": {...}}), shared; nullptr and a
    // logged error when it is missing or unreadable.
    static MaterialRef LoadMaterial(const std::string& path);
    // A picture resource (PNG) with its native size; a missing or broken picture is logged
    // with its path and comes back marked missing, to be drawn as a placeholder.
    static SpriteRef LoadSprite(const std::string& path);
    // The file path a resource path maps to with an extension ("" when none exists).
    static std::string Locate(const std::string& path, const char* const* extensions);
};

}  // namespace Platform
