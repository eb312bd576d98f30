#include "services/ManagerStorage.h"

#include "platform/engine/Resources.h"

namespace Kolvar {

std::string ManagerStorage::LoadFile(const std::string& pPath) {
    // The loaded resource is a local: it is released as soon as its text is taken.
    std::optional<std::string> loaded = Platform::Resources::LoadText(pPath);
    if (!loaded) return "";
    std::string text = std::move(*loaded);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace Kolvar
