#include "platform/skeleton/SkeletonDataAsset.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/skeleton/SkeletonJson.h"

namespace Platform {

SkeletonDataAssetRef SkeletonDataAsset::Load(const std::string& path) {
    static const char* const extensions[] = {".json", nullptr};
    const std::string file = Resources::Locate(path, extensions);
    if (file.empty()) {
        Log::Error("missing skeleton " + path, "looked under " + Resources::Root());
        return nullptr;
    }
    std::string text;
    try {
        text = Files::ReadAll(file);
    } catch (const IoError& e) {
        Log::Error("unreadable skeleton " + path, e.what());
        return nullptr;
    }
    try {
        return SkeletonJson::Read(text, path);
    } catch (const SkeletonFormatError& e) {
        Log::Error("broken skeleton " + path, e.what());
        return nullptr;
    }
}

}  // namespace Platform
