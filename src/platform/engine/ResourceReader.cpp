/*
 * Joins resource names to a folder and leaves the reading to Files.
 */
#include "platform/engine/ResourceReader.h"

#include "platform/engine/Files.h"

namespace Platform {

std::optional<std::string> FolderResourceReader::Read(const std::string& file,
                                                      size_t maxBytes) const {
    // Without this check an empty folder would turn "a.json" into "/a.json", a path at the root of
    // the disk.
    if (folder_.empty()) return std::nullopt;
    const std::string path = folder_ + "/" + file;
    if (!Files::Exists(path)) return std::nullopt;
    return Files::ReadAll(path, maxBytes, "a resource");
}

bool FolderResourceReader::Exists(const std::string& file) const {
    return !folder_.empty() && Files::Exists(folder_ + "/" + file);
}

}  // namespace Platform
