#include "platform/engine/Files.h"

#include "platform/engine/Log.h"
#include "platform/engine/TemporaryFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

namespace Platform {
namespace fs = std::filesystem;

namespace {

struct FileState {
    std::string defaultDir;
    std::string chosenDir;
    std::optional<size_t> failAfter;
    // The folder of this process made under the temporary folder, removed at exit.
    std::string madeTemporaryDir;
    FileState() = default;
    FileState(const FileState&) = delete;
    FileState& operator=(const FileState&) = delete;
    ~FileState() {
        std::error_code ec;
        if (!madeTemporaryDir.empty()) fs::remove_all(madeTemporaryDir, ec);
    }
};

FileState& State() {
    static FileState s;
    return s;
}

std::string Reason() {
    return std::strerror(errno);
}

// A new, empty folder of this run's own under the temporary folder, or "" when none can be
// made. Its name is made afresh, so a folder left behind by a killed run (even one of the same
// process number) is never read.
std::string MakeTemporaryDataDir() {
    bool watched = false;
    const std::string made =
        MakeRunFolder(fs::temp_directory_path().string(), "kolvar-data-", watched);
    if (!made.empty()) {
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
        if (!watched)
            Platform::Log::Warning("The data folder " + made + " may outlive a killed run",
                                   "no watcher process could be started; it is removed when the "
                                   "run ends normally");
#endif
        return made;
    }
    Platform::Log::Error("No data folder can be made in " + fs::temp_directory_path().string(),
                         Reason() + "; nothing can be saved");
    return "";
}

// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Empty for a regular file; otherwise what the path is, for a message.
std::string NotRegular(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (S_ISFIFO(st.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// "256 MB", "1 MB", "64 KB" or "100 bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// The start of a temporary file's name for the file name: ".name.tmp-", with the name cut
// (at a character boundary) so that the prefix, a process id and a random number fit the
// system's 255-byte limit for a name.
std::string TemporaryPrefix(const std::string& name) {
    constexpr size_t kMaxName = 255, kRoom = 1 + 5 + 10 + 1 + 10;  // "." ".tmp-" pid "-" random
    std::string stem = name;
    if (stem.size() + kRoom > kMaxName) {
        size_t cut = kMaxName - kRoom;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return "." + stem + ".tmp-";
}

// Removes the temporary files that writers of this file left behind when they were killed
// mid-write (their process no longer exists); a live writer's file is left alone.
void RemoveStaleTemporaries(const fs::path& dir, const std::string& name) {
    const std::string prefix = TemporaryPrefix(name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(file.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

// Makes backup a name of the file at target (replacing what backup was), through a temporary
// link renamed over it, so backup is always a whole version; copies where there are no hard
// links.
void KeepAsBackup(const std::string& target, const std::string& backup) {
    const fs::path to(backup);
    const fs::path dir = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const std::string link =
        (dir / (TemporaryPrefix(to.filename().string()) + std::to_string(getpid()) + "-0"))
            .string();
    ::unlink(link.c_str());
    if (::link(target.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), backup.c_str()) == 0) {
            RemoveStaleTemporaries(dir, to.filename().string());
            return;
        }
        const std::string why = Reason();
        ::unlink(link.c_str());
        throw IoError("cannot keep " + target + " as " + backup + ": " + why);
    }
    if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK)
        throw IoError("cannot keep " + target + " as " + backup + ": " + Reason());
    Files::WriteAllAtomic(backup, Files::ReadAll(target));
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::Readable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), R_OK) == 0;
}

std::string Files::ReadAll(const std::string& path) {
    return ReadAll(path, kDefaultReadLimit, "a file");
}

std::string Files::ReadAll(const std::string& path, size_t maxBytes, std::string_view what) {
    return Read(path, maxBytes, what, false);
}

std::string Files::ReadHead(const std::string& path, size_t maxBytes, std::string_view what) {
    return Read(path, maxBytes, what, true);
}

std::string Files::Read(const std::string& path, size_t maxBytes, std::string_view what,
                        bool head) {
    if (path.empty()) throw IoError("cannot read " + std::string(what) + ": the path is empty");
    const auto fail = [&](const std::string& why, int error = 0) -> void {
        throw IoError("cannot read " + path + ": " + why, error);
    };
    // Checked before opening (opening some devices has effects) and again on what was opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) fail(Reason(), errno);
    if (const std::string kind = NotRegular(st); !kind.empty()) fail(kind);
    // Not blocking: a FIFO put at the path after the check opens at once instead of waiting.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) fail(Reason(), errno);
    if (::fstat(fd.fd, &st) != 0) fail(Reason(), errno);
    if (const std::string kind = NotRegular(st); !kind.empty()) fail(kind);
    const std::string tooLarge =
        "it is larger than " + SizeText(maxBytes) + ", the limit for " + std::string(what);
    if (!head && static_cast<uintmax_t>(st.st_size) > maxBytes) fail(tooLarge);
    // Up to one byte beyond the limit: a file that grows while it is read stops there.
    std::string bytes(std::min<size_t>(static_cast<size_t>(st.st_size), maxBytes) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes) {
                if (!head) fail(tooLarge);
                break;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(Reason(), errno);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes && !head) fail(tooLarge);
    bytes.resize(std::min(done, maxBytes));
    return bytes;
}

std::string Files::WriteTarget(const std::string& path) {
    fs::path target(path);
    // At most 40 links in a row, as the system itself follows.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.string();
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) throw IoError("cannot write " + path + ": " + ec.message());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw IoError("cannot write " + path + ": " + std::strerror(ELOOP));
}

void Files::WriteAllAtomic(const std::string& path, const std::string& bytes,
                           const std::string& backup) {
    if (path.empty()) throw IoError("cannot write a file: the path is empty");
    const std::string targetText = WriteTarget(path);
    const fs::path target(targetText);
    const auto refuse = [&](const std::string& why) -> void {
        throw IoError("cannot write " + path + ": " + why);
    };
    struct stat old {};
    const bool exists = ::stat(targetText.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) refuse(Reason());
    if (exists) {
        // The rename would replace a device or FIFO with a regular file.
        if (const std::string kind = NotRegular(old); !kind.empty()) refuse(kind);
        // The rename needs only the folder's permission; the file's own is kept to.
        if ((old.st_mode & 0222) == 0)
            refuse("the file is read-only (its permissions allow no writing)");
        if (::access(targetText.c_str(), W_OK) != 0) refuse(Reason());
        if (old.st_nlink > 1)
            Log::Warning("Saving " + path + " replaces this name only",
                         "the file has " + std::to_string(old.st_nlink) +
                             " hard links; the other names keep the old content");
    }
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    const std::string tmp = (dir / (TemporaryPrefix(target.filename().string()) +
                                    std::to_string(getpid()) + "-" + std::to_string(rd())))
                                .string();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) refuse(Reason());
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw IoError("cannot write " + path + ": " + why);
    };
    if (exists) {
        // Owner and group only where allowed (a user may not give a file away); the mode
        // after them, since a change of owner clears the set-id bits. Neither is required: a
        // file this user may not give away stays theirs.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0)
            errno = 0;
        if (::fchmod(fd, old.st_mode & 07777) != 0) fail(Reason());
    }
    size_t limit = bytes.size();
    std::optional<size_t> failAfter = std::exchange(State().failAfter, std::nullopt);
    if (failAfter && *failAfter < limit) limit = *failAfter;
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(Reason());
        }
        done += static_cast<size_t>(n);
    }
    if (failAfter && *failAfter < bytes.size()) fail("write failed (injected)");
    if (::fsync(fd) != 0) fail(Reason());
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        throw IoError("cannot write " + path + ": " + Reason());
    }
    if (exists && !backup.empty()) {
        try {
            KeepAsBackup(targetText, backup);
        } catch (const IoError&) {
            ::unlink(tmp.c_str());
            throw;
        }
    }
    if (::rename(tmp.c_str(), targetText.c_str()) != 0) {
        const std::string why = Reason();
        ::unlink(tmp.c_str());
        throw IoError("cannot write " + path + ": " + why);
    }
    RemoveStaleTemporaries(dir, target.filename().string());
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void Files::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw IoError("cannot move " + from + " to " + to + ": " + Reason());
}

bool Files::MoveNoReplace(const std::string& from, const std::string& to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS)
        throw IoError("cannot move " + from + " to " + to + ": " + Reason());
#endif
    // A system or file system without the flag: the plain rename, after the look the caller
    // made.
    Move(from, to);
    return true;
}

std::string Files::KeepAside(const std::string& path, const std::string& tag) {
    for (;;) {
        const std::string aside = AsideName(path, tag);
        // Never over a file another process put there since the look: that name is taken too.
        if (MoveNoReplace(path, aside)) return aside;
    }
}

std::string Files::AsideName(const std::string& path, const std::string& tag) {
    constexpr int kMaxNames = 1000;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[32];
    std::strftime(time, sizeof time, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + "." + tag + "-" + time;
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
    throw IoError("cannot move " + path + " aside: " + std::to_string(kMaxNames) + " files named " +
                  base + " exist already");
}

std::optional<Files::Stamp> Files::StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Stamp{static_cast<unsigned long long>(st.st_dev),
                 static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                 static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                 static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

std::string Files::PersistentDataPath() {
    auto& s = State();
    if (!s.chosenDir.empty()) return s.chosenDir;
    std::string dir;
    if (const char* env = std::getenv("KOLVAR_DATA_DIR"); env && *env) {
        dir = env;
    } else if (!s.defaultDir.empty()) {
        dir = s.defaultDir;
    } else {
        s.madeTemporaryDir = MakeTemporaryDataDir();
        if (s.madeTemporaryDir.empty())
            return (fs::temp_directory_path() / "kolvar-data-unmade").string();
        s.chosenDir = s.madeTemporaryDir;
        return s.chosenDir;
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    s.chosenDir = dir;
    return dir;
}

void Files::SetDefaultDataDir(std::string dir) {
    State().defaultDir = std::move(dir);
    State().chosenDir.clear();
}

void Files::ResetDataDir() {
    State().chosenDir.clear();
}

void Files::FailNextWriteAfter(std::optional<size_t> bytes) {
    State().failAfter = bytes;
}

}  // namespace Platform
