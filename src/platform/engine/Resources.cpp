#include "platform/engine/Resources.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::string root;
    std::string exeDir;
    std::map<std::string, MaterialRef> materials;
    std::map<std::string, SpriteRef> sprites;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

const char* const kTextExtensions[] = {".json", ".txt", nullptr};
const char* const kMaterialExtensions[] = {".mat.json", ".json", nullptr};
const char* const kPictureExtensions[] = {".png", nullptr};

// Width and height from a PNG's header; false when the bytes are not a PNG.
bool PngSize(const std::string& bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != sig[i]) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t uw = be32(16), uh = be32(20);
    if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

}  // namespace

std::string Resources::Root() {
    auto& s = State();
    if (!s.root.empty()) return s.root;
    if (const char* env = std::getenv("KOLVAR_RESOURCES"); env && *env) return env;
    std::error_code ec;
    if (!s.exeDir.empty() && fs::is_directory(s.exeDir + "/resources", ec))
        return s.exeDir + "/resources";
    return "resources";
}

void Resources::SetRoot(std::string dir) {
    State().root = std::move(dir);
}

void Resources::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    State().exeDir = exe.parent_path().string();
}

std::string Resources::Locate(const std::string& path, const char* const* extensions) {
    if (path.empty() || path.find("..") != std::string::npos) return "";
    const std::string base = Root() + "/" + path;
    for (const char* const* ext = extensions; *ext; ++ext)
        if (Files::Exists(base + *ext)) return base + *ext;
    return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::string file = Locate(path, kTextExtensions);
    if (file.empty()) return std::nullopt;
    return Files::ReadAll(file, kMaxTextBytes, "a text resource");
}

MaterialRef Resources::LoadMaterial(const std::string& path) {
    auto& cache = State().materials;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string file = Locate(path, kMaterialExtensions);
    if (file.empty()) {
        Log::Error("missing material " + path, "looked under " + Root());
        return nullptr;
    }
    try {
        const auto j = nlohmann::json::parse(Files::ReadAll(file));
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

SpriteRef Resources::LoadSprite(const std::string& path) {
    auto& cache = State().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    const std::string file = Locate(path, kPictureExtensions);
    std::string why = "no such picture under " + Root();
    if (!file.empty()) {
        try {
            if (PngSize(Files::ReadAll(file), sprite->width, sprite->height)) {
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

}  // namespace Platform
