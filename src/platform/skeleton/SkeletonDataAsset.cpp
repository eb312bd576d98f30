/*
 * Loads a skeleton resource in two steps, finding and reading the file and then parsing it, and
 * turns the expected faults of both into a logged error and nullptr.
 */
#include "platform/skeleton/SkeletonDataAsset.h"

#include <optional>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/skeleton/SkeletonJson.h"

namespace Platform {

SkeletonDataAssetRef SkeletonDataAsset::Load(const std::string& path) {
    static const char* const extensions[] = {".json", nullptr};
    const std::string file = Resources::Find(path, extensions);
    std::optional<std::string> text;
    try {
        if (!file.empty()) text = Resources::ReadFile(file);
    } catch (const IoError& e) {
        Log::Error("unreadable skeleton " + path, e.what());
        return nullptr;
    }
    // The text is unset when Find gave an empty path. An empty file goes on to the parser and is
    // logged as broken instead.
    if (!text) {
        Log::Error("missing skeleton " + path, "looked in " + Resources::Where());
        return nullptr;
    }
    try {
        return SkeletonJson::Read(*text, path);
    } catch (const SkeletonFormatError& e) {
        Log::Error("broken skeleton " + path, e.what());
        return nullptr;
    }
}

}  // namespace Platform
