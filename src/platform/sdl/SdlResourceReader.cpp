#include "platform/sdl/SdlResourceReader.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/engine/Files.h"

namespace Platform {
namespace {

struct StreamClose {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Stream = std::unique_ptr<SDL_RWops, StreamClose>;

// A folder is not a file, though the C library opens one for reading.
bool IsFolder(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_directory(name, ec);
}

IoError TooLarge(const std::string& name, size_t maxBytes) {
    return IoError("cannot read " + name + ": it is larger than " + std::to_string(maxBytes) +
                   " bytes, the limit for a resource");
}

}  // namespace

std::string SdlResourceReader::NameOf(const std::string& file) const {
    return folder_.empty() ? file : folder_ + "/" + file;
}

bool SdlResourceReader::Exists(const std::string& file) const {
    const std::string name = NameOf(file);
    return Stream(SDL_RWFromFile(name.c_str(), "rb")) != nullptr && !IsFolder(name);
}

std::optional<std::string> SdlResourceReader::Read(const std::string& file, size_t maxBytes) const {
    const std::string name = NameOf(file);
    Stream rw(SDL_RWFromFile(name.c_str(), "rb"));
    if (!rw || IsFolder(name)) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw.get());
    if (size > 0 && static_cast<uint64_t>(size) > maxBytes) throw TooLarge(name, maxBytes);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char chunk[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
        if (n == 0) break;
        if (bytes.size() + n > maxBytes) throw TooLarge(name, maxBytes);  // it grew meanwhile
        bytes.append(chunk, n);
    }
    // SDL reports a failed read as a short one; a size known up front tells it from the end.
    if (size >= 0 && static_cast<Sint64>(bytes.size()) != size)
        throw IoError("cannot read " + name + ": " + SDL_GetError());
    return bytes;
}

}  // namespace Platform
