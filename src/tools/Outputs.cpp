/*
 * Guards and carries out the reading and writing of the commands. OutputOverInput compares files
 * by identity, so that an output given by another spelling or a link is still recognised as one of
 * the run's files. OutputFile then streams into a regular file through its own buffer, which
 * remembers the first error until Close reports it. Opening empties the file, so the comparison
 * has to come before Open. The remaining functions flush a stream and explain its failure, and
 * read standard input up to a limit.
 */
#include "tools/Outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // device and inode are filled only when exists is true, and where only when it is false; Same
    // reads the half that applies.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path where;
};

FileId IdOf(const std::string& path) {
    FileId id;
    struct stat st {};
    // stat follows symbolic links, so a link and its target get the same device and inode.
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
        return id;
    }
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so
    // "a/../new.csv" and "new.csv" agree when folder a exists. If that fails, the path is compared
    // as it was given.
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
    // An output that does not exist yet cannot be a file of the folder, which spares the walk
    // through the whole tree.
    if (!out.exists || folder.empty()) return std::nullopt;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (Same(out, IdOf(it->path().string()))) return it->path().string();
    }
    return std::nullopt;
}

// What a path is when it is no regular file, for a message.
std::optional<std::string> Kind(const struct stat& s) {
    if (S_ISREG(s.st_mode)) return std::nullopt;
    if (S_ISFIFO(s.st_mode)) return std::string("it is a FIFO, not a regular file");
    if (S_ISDIR(s.st_mode)) return std::string("it is a folder");
    return std::string("it is a device, not a regular file");
}

std::string Clash(const NamedFile& out, const std::string& what) {
    return out.role + " " + out.path + " is " + what + ": give another path";
}

}  // namespace

// Only the folders are filled in; files and rewritten stay empty for the caller to set.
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
        // The file rewritten on purpose is also an input, so it has to be let through before the
        // comparisons that would refuse it.
        if (Compared(run.rewritten) && Same(written, rewritten)) continue;
        // Looking only at earlier outputs meets each pair once and blames the later one: with
        // --trace a and --csv a, the message starts with "--csv a is --trace a".
        for (size_t k = 0; k < i; ++k)
            if (Compared(outputs[k].path) && Same(written, IdOf(outputs[k].path)))
                return Clash(out, outputs[k].role + " " + outputs[k].path);
        for (const NamedFile& in : run.files) {
            if (!Compared(in.path)) continue;
            if (Same(written, IdOf(in.path))) return Clash(out, in.role + " " + in.path);
            // The backup is refused even when it does not exist yet; its path is then compared
            // instead of its inode.
            if (Same(written, IdOf(in.path + ".bak")))
                return Clash(out, "the backup of " + in.role + " " + in.path);
        }
        for (const NamedFile& folder : run.folders)
            if (const std::optional<std::string> file = FileInFolder(written, folder.path))
                return Clash(out, *file + " in " + folder.role);
    }
    return std::nullopt;
}

// The file's bytes through ::write: whole, retried on interruption, the first error kept.
class OutputFile::Buffer : public std::streambuf {
  public:
    explicit Buffer(int fd) : fd_(fd) { setp(data_, data_ + sizeof data_); }
    ~Buffer() override { Close(); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Keeps an earlier write error over one from close itself. With fd_ at -1 and the buffer
    // empty, a second call, such as the destructor's, writes nothing and returns the same error.
    int Close() {
        sync();
        if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        return error_;
    }

  protected:
    // Called when the buffer is full: empties it, then stores the character that did not fit. The
    // eof returned on failure makes the stream turn bad.
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    // write may take only part of the bytes, so the loop goes on from where it stopped. A write of
    // 0 bytes counts as EIO, otherwise the loop might never end. After an error the held bytes are
    // dropped and later calls write nothing, so error_ stays the first reason.
    bool Drain() {
        const char* from = pbase();
        while (from < pptr() && error_ == 0) {
            const ssize_t n = ::write(fd_, from, static_cast<size_t>(pptr() - from));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error_ = n < 0 ? errno : EIO;
            if (n > 0) from += n;
        }
        setp(data_, data_ + sizeof data_);
        return error_ == 0;
    }
    int fd_;
    int error_ = 0;
    char data_[65536];
};

// Defined here because the unique_ptr needs the complete Buffer, which the header only declares.
// Without a call to Close, the buffer's destructor still writes what is held, but an error then
// goes unreported.
OutputFile::OutputFile() = default;
OutputFile::~OutputFile() = default;

std::optional<std::string> NotAFileToWrite(const std::string& path) {
    struct stat st {};
    // A path that stat cannot reach is left for the opening to judge, which gives its own reason.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Kind(st);
}

std::optional<std::string> OutputFile::Open(const std::string& path) {
    // Checked before opening (opening a FIFO waits for a reader) and again on what was opened.
    struct stat st {};
    if (const std::optional<std::string> why = NotAFileToWrite(path)) return why;
    // O_NONBLOCK keeps the opening from waiting should the path have become a FIFO since the
    // check. It is cleared again once the file is known to be regular.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return std::string(std::strerror(errno));
    if (::fstat(fd, &st) != 0 || Kind(st)) {
        const std::string why = Kind(st).value_or(std::strerror(errno));
        ::close(fd);
        return why;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    buffer_ = std::make_unique<Buffer>(fd);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return std::nullopt;
}

// Valid only after Open has succeeded; before that there is no stream to refer to.
std::ostream& OutputFile::stream() {
    return *stream_;
}

// The buffer's error comes first as it names a cause; the stream's state catches a failure that
// left none.
std::optional<std::string> OutputFile::Close() {
    if (!buffer_) return std::nullopt;
    stream_->flush();
    const int error = buffer_->Close();
    if (error != 0) return std::string(std::strerror(error));
    if (!*stream_) return std::string("the write failed");
    return std::nullopt;
}

std::optional<std::string> WriteFailure(std::ostream& out) {
    // A write that failed just before left its reason in errno; a flush that fails sets it.
    const int earlier = out ? 0 : errno;
    // Cleared so that a value found after the flush comes from the flush and not from some older
    // call.
    errno = 0;
    out.flush();
    if (out) return std::nullopt;
    const int error = errno != 0 ? errno : earlier;
    return error != 0 ? std::string(std::strerror(error)) : std::string("the write failed");
}

std::string ReadStandardInput(std::size_t maxBytes, std::string_view what) {
    std::string text;
    char buffer[65536];
    // The last, short block makes read fail but still counts in gcount: 70000 bytes arrive as
    // 65536 and then 4464, and the next round gets 0 and ends. The limit is tested after each
    // block, so text can exceed maxBytes by at most one block before the throw.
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
