#pragma once
// ResourceReader: where the bytes of resources come from. Every resource the game reads (tables,
// levels, fonts, pictures, sounds, skeletons, materials) is read through the reader in use, by
// its file name relative to the resources ("Datas/Unit.json", "fonts/DejaVuSans.ttf"). A
// backend installs its own with Resources::UseReader: the window backend reads through SDL's
// file streams (which also reach files packed inside an app package), the headless backend and
// tools read plain files under a folder. A reader only reads; finding a resource by name and
// extension, caching and error messages stay in Resources.

#include <cstddef>
#include <optional>
#include <string>

namespace Platform {

class ResourceReader {
  public:
    virtual ~ResourceReader() = default;

    // The whole file at a name relative to the resources, or nothing when there is no such
    // file. Throws IoError naming the file when it is there but cannot be read or holds more
    // than maxBytes.
    virtual std::optional<std::string> Read(const std::string& file, size_t maxBytes) const = 0;
    // True when a file of that name is there.
    virtual bool Exists(const std::string& file) const = 0;
    // Where the resources come from, for messages ("/usr/share/kolvar/resources").
    virtual std::string Where() const = 0;
};

// Plain files under a folder; the reader of the headless backend and of tools.
class FolderResourceReader : public ResourceReader {
  public:
    explicit FolderResourceReader(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& file, size_t maxBytes) const override;
    bool Exists(const std::string& file) const override;
    std::string Where() const override { return folder_; }

  private:
    std::string folder_;
};

}  // namespace Platform
