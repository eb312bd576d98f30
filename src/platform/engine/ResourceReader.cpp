#include "platform/engine/ResourceReader.h"

#include "platform/engine/Files.h"

namespace Platform {

std::optional<std::string> FolderResourceReader::Read(const std::string& file) const {
    const std::string path = folder_ + "/" + file;
    if (!Files::Exists(path)) return std::nullopt;
    return Files::ReadAll(path);
}

bool FolderResourceReader::Exists(const std::string& file) const {
    return Files::Exists(folder_ + "/" + file);
}

}  // namespace Platform
