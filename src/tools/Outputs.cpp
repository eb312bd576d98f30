#include "tools/Outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"

namespace Kolvar {

namespace fs = std::filesystem;

namespace {

// A file as the run meets it: its identity when it exists, else the path it would be made at.
struct FileId {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path where;
};

FileId IdOf(const std::string& path) {
    FileId id;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
        return id;
    }
    std::error_code ec;
    id.where = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) id.where = path;
    return id;
}

bool Same(const FileId& a, const FileId& b) {
    if (a.exists != b.exists) return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.where == b.where;
}

bool Compared(const std::string& path) {
    return !path.empty() && path != "-";
}

// The file of the folder (at any depth) that is the output, if any.
std::optional<std::string> FileInFolder(const FileId& out, const std::string& folder) {
    if (!out.exists || folder.empty()) return std::nullopt;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (Same(out, IdOf(it->path().string()))) return it->path().string();
    }
    return std::nullopt;
}

std::string Clash(const NamedFile& out, const std::string& what) {
    return out.role + " " + out.path + " is " + what + ": give another path";
}

}  // namespace

RunFiles GameFiles(bool dataFolder) {
    RunFiles run;
    run.folders.push_back({"the game's resources", Platform::Resources::Root()});
    if (dataFolder)
        run.folders.push_back({"the data folder", Platform::Files::PersistentDataPath()});
    return run;
}

std::optional<std::string> OutputOverInput(const std::vector<NamedFile>& outputs,
                                           const RunFiles& run) {
    const FileId rewritten = IdOf(run.rewritten);
    for (size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& out = outputs[i];
        if (!Compared(out.path)) continue;
        const FileId written = IdOf(out.path);
        if (Compared(run.rewritten) && Same(written, rewritten)) continue;
        for (size_t k = 0; k < i; ++k)
            if (Compared(outputs[k].path) && Same(written, IdOf(outputs[k].path)))
                return Clash(out, outputs[k].role + " " + outputs[k].path);
        for (const NamedFile& in : run.files) {
            if (!Compared(in.path)) continue;
            if (Same(written, IdOf(in.path))) return Clash(out, in.role + " " + in.path);
            if (Same(written, IdOf(in.path + ".bak")))
                return Clash(out, "the backup of " + in.role + " " + in.path);
        }
        for (const NamedFile& folder : run.folders)
            if (const std::optional<std::string> file = FileInFolder(written, folder.path))
                return Clash(out, *file + " in " + folder.role);
    }
    return std::nullopt;
}

std::optional<std::string> WriteFailure(std::ostream& out) {
    // A write that failed just before left its reason in errno; a flush that fails sets it.
    const int earlier = out ? 0 : errno;
    errno = 0;
    out.flush();
    if (out) return std::nullopt;
    const int error = errno != 0 ? errno : earlier;
    return error != 0 ? std::string(std::strerror(error)) : std::string("the write failed");
}

std::string ReadStandardInput(std::size_t maxBytes, std::string_view what) {
    std::string text;
    char buffer[65536];
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(std::cin.gcount()));
        if (text.size() > maxBytes)
            throw Platform::IoError("cannot read standard input: it is larger than the limit for " +
                                    std::string(what));
    }
    if (std::cin.bad()) throw Platform::IoError("cannot read standard input: the read failed");
    return text;
}

std::string InputName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

}  // namespace Kolvar
