#pragma once
// Plain file access and the persistent data folder. Every file the game reads goes through
// ReadAll, which reads only regular files and at most a given size. Every file the game writes
// goes through WriteAllAtomic: the bytes go to a temporary file in the same folder, are flushed
// to disk and renamed over the old file, so an interrupted save leaves the old file or the new
// one.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// A file could not be read or written; what() names the path and the reason.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    IoError(const std::string& what, int error) : std::runtime_error(what), error_(error) {}
    // The system's error number when the system refused (EACCES, ENOENT, ...); otherwise 0.
    int error() const { return error_; }

  private:
    int error_ = 0;
};

class Files {
  public:
    // True when a regular file exists at path.
    static bool Exists(const std::string& path);
    // True when this process may open the file at path for reading.
    static bool Readable(const std::string& path);
    // The whole file as bytes, when it is a regular file (a symbolic link is followed) of at
    // most maxBytes; what names the file's use for the message ("a level file"). Never blocks
    // on a FIFO or reads a device, and stops at the limit on a file that grows. Throws IoError
    // naming the path and the reason ("it is larger than 256 MB, the limit for a level file").
    static std::string ReadAll(const std::string& path, size_t maxBytes, std::string_view what);
    // The first maxBytes bytes of the file (all of it when it is shorter), with the same checks
    // as ReadAll: for a file of which only the start matters, however long it has grown.
    static std::string ReadHead(const std::string& path, size_t maxBytes, std::string_view what);
    // The same for a file of no particular use: at most kDefaultReadLimit bytes.
    static std::string ReadAll(const std::string& path);
    static constexpr size_t kDefaultReadLimit = size_t{256} << 20;

    // Writes bytes as the whole new content of path, atomically; throws IoError before the old
    // file changes when the path is empty or cannot be written. A symbolic link is saved
    // through to its target; an existing file keeps its permissions (and owner and group where
    // allowed). A path that is a folder, a device, a FIFO or any other non-regular file, and a
    // file without write permission, are refused. A file with other hard links is replaced
    // under this name only (the other names keep the old content; a warning is logged).
    // With a backup path, the version replaced stays there (a hard link to it made just
    // before the rename, or a copy where the file system has no hard links).
    static void WriteAllAtomic(const std::string& path, const std::string& bytes,
                               const std::string& backup = {});
    // The file a write to path changes: path with its symbolic links followed (path itself
    // when it is none, or when the link's target is missing: it is then created).
    static std::string WriteTarget(const std::string& path);
    // Renames a file; throws IoError.
    static void Move(const std::string& from, const std::string& to);
    // Moves the file at path aside, never over another file: to path + "." + tag + "-" and the
    // local time as 20240517-153012, with "-2", "-3", ... for more in the same second. Returns
    // the new path; throws IoError.
    static std::string KeepAside(const std::string& path, const std::string& tag);
    // The name KeepAside would move path to now (no file has it); throws IoError when every
    // name of this second is taken.
    static std::string AsideName(const std::string& path, const std::string& tag);

    // What identifies one version of a file on disk: a save by anyone else (a new file renamed
    // over it) or an edit in place changes it. The change time is kept beside the modification
    // time, since an edit can set the modification time back but never the change time.
    struct Stamp {
        unsigned long long device = 0, inode = 0;
        long long size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The stamp of the file at path (links followed); nothing when there is no file.
    static std::optional<Stamp> StampOf(const std::string& path);

    // The per-user folder for saved data, created on first use. KOLVAR_DATA_DIR overrides it in
    // every build; otherwise the backend's folder (SetDefaultDataDir), or a folder of this
    // process under the system's temporary folder, which is removed with its files when the
    // process exits.
    static std::string PersistentDataPath();
    // Backend use: the folder to use when KOLVAR_DATA_DIR is not set.
    static void SetDefaultDataDir(std::string dir);
    // Forgets the folder chosen so far (tests change KOLVAR_DATA_DIR between cases).
    static void ResetDataDir();

    // Test use: the next atomic write fails with IoError after this many bytes (once).
    static void FailNextWriteAfter(std::optional<size_t> bytes);

  private:
    // ReadAll, or with head ReadHead.
    static std::string Read(const std::string& path, size_t maxBytes, std::string_view what,
                            bool head);
    // Renames from to to unless a file is at to (then false); throws IoError.
    static bool MoveNoReplace(const std::string& from, const std::string& to);
};

}  // namespace Platform
