/*
 * Locates the resources and loads them, with resource reads going through one reader. Find tries
 * extensions, ReadFile fetches the bytes, and the loaders make text, materials or sprites of them,
 * the last two cached under the path asked for. With no reader installed, Reader() sets up a
 * folder reader on Root(), which searches the candidates from Places(). All of this shares one
 * static state, so only lookups made after SetExecutablePath consider the folders near the
 * executable.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::string root;
    std::string exeDir;
    std::string installedFolder;
    const ResourceReader* reader = nullptr;
    FolderResourceReader folderReader{""};
    std::map<std::string, MaterialRef> materials;
    std::map<std::string, SpriteRef> sprites;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

const char* const kTextExtensions[] = {".json", ".txt", nullptr};
// Order decides: "Materials/GreyEffect" is tried as GreyEffect.mat.json before GreyEffect.json.
// The nullptr ends the list for Find.
const char* const kMaterialExtensions[] = {".mat.json", ".json", nullptr};
const char* const kPictureExtensions[] = {".png", nullptr};

// Width and height from a PNG's header; false when the bytes are not a PNG.
bool PngSize(const std::string& bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != sig[i]) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first: 00 00 01 2C gives 300. The unsigned cast keeps bytes from
        // 0x80 up from being sign-extended into the higher bits.
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t uw = be32(16), uh = be32(20);
    // The upper bound also keeps the casts to int below in range.
    if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

// The bytes of a file Find has just found.
std::string ReadFound(const std::string& file) {
    std::optional<std::string> bytes = Resources::ReadFile(file);
    // A file may vanish between Find and the read; throwing lets the loaders report it like any
    // other read error.
    if (!bytes) throw IoError("cannot read the resource " + file + ": it is gone");
    return std::move(*bytes);
}

// Candidates in search order, each with how a message names it.
struct Place {
    std::string folder;
    std::string name;
};

std::vector<Place> Places() {
    const auto& s = State();
    std::vector<Place> places;
    if (const char* env = std::getenv("KOLVAR_RESOURCES"); env && *env) {
        places.push_back({env, std::string(env) + " (KOLVAR_RESOURCES)"});
        return places;  // asked for by name: nothing else is looked at
    }
    if (s.exeDir.empty()) {
        places.push_back({"resources", "resources in the current folder"});
        return places;
    }
    places.push_back({s.exeDir + "/resources", s.exeDir + "/resources (next to the executable)"});
    if (!s.installedFolder.empty()) {
        const std::string installed =
            (fs::path(s.exeDir) / s.installedFolder).lexically_normal().string();
        places.push_back({installed, installed + " (the installed game)"});
    }
    return places;
}

}  // namespace

std::string Resources::Root() {
    auto& s = State();
    // A folder given to SetRoot is returned without checking that it exists. Otherwise the search
    // runs anew on each call, so a folder created later is still found.
    if (!s.root.empty()) return s.root;
    std::error_code ec;
    for (const Place& place : Places())
        if (fs::is_directory(place.folder, ec)) return place.folder;
    return "";
}

void Resources::SetRoot(std::string dir) {
    State().root = std::move(dir);
}

void Resources::SetExecutablePath(const std::string& argv0, std::string installedFolder) {
    std::error_code ec;
    // On Linux this link leads to the running binary, whatever argv0 says; where it cannot be
    // resolved, argv0 is taken relative to the current folder.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    State().exeDir = exe.parent_path().string();
    State().installedFolder = std::move(installedFolder);
}

std::string Resources::Missing() {
    // An installed reader is enough, even when no folder exists.
    if (State().reader || !Root().empty()) return "";
    std::string message = "cannot find the game's resources; looked in ";
    const std::vector<Place> places = Places();
    for (size_t i = 0; i < places.size(); ++i)
        message += (i ? ", " : "") + places[i].name;
    if (!std::getenv("KOLVAR_RESOURCES")) message += "; KOLVAR_RESOURCES may name the folder";
    return message;
}

// --- The reader ---

const ResourceReader* Resources::UseReader(const ResourceReader* reader) {
    // Handing back the previous reader lets a caller put it back afterwards.
    return std::exchange(State().reader, reader);
}

const ResourceReader& Resources::Reader() {
    auto& s = State();
    if (s.reader) return *s.reader;
    // Plain files under the folder in use, which tests change between cases.
    const std::string root = Root();
    // Rebuilt only when the root has changed. Callers get a reference to this one object, so a
    // later call under a new root also changes what an earlier reference reads.
    if (s.folderReader.Where() != root) s.folderReader = FolderResourceReader(root);
    return s.folderReader;
}

std::string Resources::Where() {
    const std::string where = Reader().Where();
    return where.empty() ? "no resources folder" : where;
}

// --- Reading ---

std::optional<std::string> Resources::ReadFile(const std::string& file, size_t maxBytes) {
    // A plain substring test, so a harmless name such as "a..b.png" is refused too.
    if (file.empty() || file.find("..") != std::string::npos) return std::nullopt;
    return Reader().Read(file, maxBytes);
}

std::string Resources::Find(const std::string& path, const char* const* extensions) {
    if (path.empty() || path.find("..") != std::string::npos) return "";
    const ResourceReader& reader = Reader();
    for (const char* const* ext = extensions; *ext; ++ext)
        if (reader.Exists(path + *ext)) return path + *ext;
    return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::string file = Find(path, kTextExtensions);
    if (file.empty()) return std::nullopt;
    return ReadFile(file, kMaxTextBytes);
}

// Successful loads are cached and shared. A failure is not, so each further call searches and logs
// again, and a file added later is picked up.
MaterialRef Resources::LoadMaterial(const std::string& path) {
    auto& cache = State().materials;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string file = Find(path, kMaterialExtensions);
    if (file.empty()) {
        Log::Error("missing material " + path, "looked in " + Where());
        return nullptr;
    }
    try {
        const auto j = nlohmann::json::parse(ReadFound(file));
        auto m = std::make_shared<Material>();
        m->name = path;
        m->shader = j.value("shader", "default");
        if (j.contains("floats"))
            for (auto& [k, v] : j.at("floats").items())
                m->floats[k] = v.get<float>();
        cache[path] = m;
        return m;
    } catch (const std::exception& e) {
        Log::Error("unreadable material " + path, std::string(file) + ": " + e.what());
        return nullptr;
    }
}

// Does not return null. Unlike a material, a failed picture is cached as well, so its error is
// logged once and later calls get the same 64 by 64 placeholder.
SpriteRef Resources::LoadSprite(const std::string& path) {
    auto& cache = State().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    const std::string file = Find(path, kPictureExtensions);
    std::string why = "no such picture in " + Where();
    if (!file.empty()) {
        try {
            // Looks at the header alone, so damaged pixel data goes unnoticed here. On failure the
            // sprite's size is left as it was.
            if (PngSize(ReadFound(file), sprite->width, sprite->height)) {
                cache[path] = sprite;
                return sprite;
            }
            why = file + " is not a PNG picture";
        } catch (const IoError& e) {
            why = e.what();
        }
    }
    Log::Error("missing picture " + path, why);
    sprite->missing = true;
    sprite->width = sprite->height = 64;
    cache[path] = sprite;
    return sprite;
}

// --- Paths that name a resource ---

std::string Resources::ResourcePath(const std::string& file) {
    return std::string(kScheme) + file;
}

static bool IsResourcePath(const std::string& path) {
    return path.rfind(Resources::kScheme, 0) == 0;
}

std::string Resources::ReadPath(const std::string& path, size_t maxBytes, std::string_view what) {
    if (!IsResourcePath(path)) return Files::ReadAll(path, maxBytes, what);
    std::optional<std::string> bytes = ReadFile(path.substr(kScheme.size()), maxBytes);
    // Names that ReadFile refuses, empty or with "..", end up here too.
    if (!bytes) throw IoError("cannot read " + path + ": there is no such resource in " + Where());
    return std::move(*bytes);
}

bool Resources::PathExists(const std::string& path) {
    if (!IsResourcePath(path)) return Files::Exists(path);
    const std::string file = path.substr(kScheme.size());
    // Repeats the refusals of ReadFile, because the reader is asked directly here and the answer
    // has to agree with ReadPath.
    return !file.empty() && file.find("..") == std::string::npos && Reader().Exists(file);
}

}  // namespace Platform
