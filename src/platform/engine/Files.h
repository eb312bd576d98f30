#pragma once
// Plain file access and the persistent data folder. Every file the game writes goes through
// WriteAllAtomic: the bytes go to a temporary file in the same folder, are flushed to disk and
// renamed over the old file, so an interrupted save leaves the old file or the new one.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace Platform {

// A file could not be read or written; what() names the path and the reason.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Files {
  public:
    // True when a regular file exists at path.
    static bool Exists(const std::string& path);
    // The whole file as bytes; throws IoError naming the path and the reason.
    static std::string ReadAll(const std::string& path);
    // Writes bytes as the whole new content of path, atomically; throws IoError before the old
    // file changes when the path is empty or cannot be written.
    static void WriteAllAtomic(const std::string& path, const std::string& bytes);
    // Renames a file; throws IoError.
    static void Move(const std::string& from, const std::string& to);

    // The per-user folder for saved data, created on first use. KOLVAR_DATA_DIR overrides it in
    // every build; otherwise the backend's folder (SetDefaultDataDir), or a folder of this
    // process under the system's temporary folder.
    static std::string PersistentDataPath();
    // Backend use: the folder to use when KOLVAR_DATA_DIR is not set.
    static void SetDefaultDataDir(std::string dir);
    // Forgets the folder chosen so far (tests change KOLVAR_DATA_DIR between cases).
    static void ResetDataDir();

    // Test use: the next atomic write fails with IoError after this many bytes (once).
    static void FailNextWriteAfter(std::optional<size_t> bytes);
};

}  // namespace Platform
