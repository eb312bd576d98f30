#pragma once
// Resources by path, the way the game names them: "Datas/Unit" finds Datas/Unit.json (or .txt),
// "Materials/GreyEffect" a material file, "sprites/x" a picture. Every read goes through the
// ResourceReader in use (ResourceReader.h): a backend's, or plain files under the resources
// folder.
//
// The resources folder: what SetRoot set; else KOLVAR_RESOURCES when it is set; else the first
// of "resources" next to the executable and the installed folder given with
// SetExecutablePath (relative to the executable's folder) that is a folder.
//
// A level path may name a resource instead of a file on disk: "res://levels/levels.json" is the
// resource file levels/levels.json (ReadPath).

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ResourceReader.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace Platform {

class Resources {
  public:
    // --- Where resources are ---
    // The resources folder in use ("" when none was found).
    static std::string Root();
    // Uses this folder from now on ("": search again).
    static void SetRoot(std::string dir);
    // Backend use: remembers the executable's path, to find resources next to it, and the
    // installed resources folder relative to the executable's folder ("../share/x/resources").
    static void SetExecutablePath(const std::string& argv0, std::string installedFolder = "");
    // "" when there is a resources folder (or a backend's reader); else a one-line message
    // naming every place looked in. What the folder holds is for its readers to judge.
    static std::string Missing();

    // --- The reader ---
    // Makes reader the one every resource is read through (nullptr: plain files under Root())
    // and returns the one installed before. The reader must outlive its use.
    static const ResourceReader* UseReader(const ResourceReader* reader);
    // The reader in use.
    static const ResourceReader& Reader();
    // Where the reader in use reads from, for messages.
    static std::string Where();

    // --- Reading ---
    // The bytes of a resource file by its full name ("fonts/DejaVuSans.ttf"), or nothing when
    // there is none; throws IoError when it is there but cannot be read or is larger than
    // maxBytes.
    static std::optional<std::string> ReadFile(const std::string& file,
                                               size_t maxBytes = kMaxResourceBytes);
    static constexpr size_t kMaxResourceBytes = size_t{256} << 20;
    // The file name a resource path has with the first of the extensions that exists, or ""
    // (also for a path that climbs out with "..").
    static std::string Find(const std::string& path, const char* const* extensions);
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

    // --- Paths that name a resource ---
    static constexpr std::string_view kScheme = "res://";
    // "res://" followed by the resource file name.
    static std::string ResourcePath(const std::string& file);
    // The bytes at a path: a resource path through the reader in use, any other path as a
    // plain file (Files::ReadAll with the limit and use given). Throws IoError naming the path.
    static std::string ReadPath(const std::string& path, size_t maxBytes, std::string_view what);
    // True when ReadPath would find something there.
    static bool PathExists(const std::string& path);
};

}  // namespace Platform
