#include "platform/engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace Platform {
namespace fs = std::filesystem;

namespace {

struct FileState {
    std::string defaultDir;
    std::string chosenDir;
    std::optional<size_t> failAfter;
};

FileState& State() {
    static FileState s;
    return s;
}

std::string Reason() {
    return std::strerror(errno);
}

// Removes the temporary files that writers of this file left behind when they were killed
// mid-write (their process no longer exists); a live writer's file is left alone.
void RemoveStaleTemporaries(const fs::path& dir, const std::string& name) {
    const std::string prefix = "." + name + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(file.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string Files::ReadAll(const std::string& path) {
    if (path.empty()) throw IoError("cannot read a file: the path is empty");
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw IoError("cannot read " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError("cannot read " + path + ": " + Reason());
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw IoError("cannot read " + path + ": " + Reason());
    return out.str();
}

void Files::WriteAllAtomic(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw IoError("cannot write a file: the path is empty");
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw IoError("cannot write " + path + ": it is a folder");
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on one long concatenation.
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(getpid());
    name += "-";
    name += std::to_string(rd());
    const std::string tmp = (dir / name).string();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError("cannot write " + path + ": " + Reason());
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw IoError("cannot write " + path + ": " + why);
    };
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
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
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

std::string Files::PersistentDataPath() {
    auto& s = State();
    if (!s.chosenDir.empty()) return s.chosenDir;
    std::string dir;
    if (const char* env = std::getenv("KOLVAR_DATA_DIR"); env && *env)
        dir = env;
    else if (!s.defaultDir.empty())
        dir = s.defaultDir;
    else
        dir = (fs::temp_directory_path() / ("kolvar-data-" + std::to_string(getpid()))).string();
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
