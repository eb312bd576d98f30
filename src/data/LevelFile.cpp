#include "data/LevelFile.h"

#include <stdexcept>

#include "data/JsonHelper.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace WorldEditor {

namespace {

void AppendWave(std::string& text, const Wave& wave, size_t level, size_t waveIndex) {
    text += "{\"listObj\":[";
    for (size_t i = 0; i < wave.listObj.size(); ++i) {
        if (i > 0) text += ",";
        text += "{";
        try {
            text += wave.listObj[i].GetJson();
        } catch (const std::domain_error& e) {
            throw std::invalid_argument("level " + std::to_string(level + 1) + ", wave " +
                                        std::to_string(waveIndex + 1) + ", entry " +
                                        std::to_string(i + 1) + ": " + e.what());
        }
        text += "}";
    }
    text += "]}";
}

}  // namespace

std::string LevelFile::GetJson(const std::vector<Level>& levels) {
    std::string text = "[";
    for (size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        text += "{\"enemyHP\":";
        text += std::to_string(level.enemyHP);
        text += ",\"listWave\":[";
        for (size_t w = 0; w < level.listWave.size(); ++w) {
            if (w > 0) text += ",";
            AppendWave(text, level.listWave[w], l, w);
        }
        text += "]}";
        if (l + 1 < levels.size()) text += ",";
    }
    text += "]";
    return text;
}

void LevelFile::Save(const std::string& path, const std::vector<Level>& levels) {
    // The whole text first: a value the file cannot hold stops the save before the file is
    // touched. The write replaces the file atomically instead of truncating it first, so an
    // interrupted save leaves the old file whole.
    WriteText(path, GetJson(levels));
}

void LevelFile::WriteText(const std::string& path, const std::string& text,
                          const std::string& backup) {
    Platform::Files::WriteAllAtomic(path, text, backup);
    Platform::Log::Info(path + " was created");
}

namespace {

// The levels in a file text; the error's detail names where the text came from, when known.
std::optional<std::vector<Level>> ReadFrom(std::string_view text, std::string_view where) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return Kolvar::JsonHelper::GetJsonList<Level>(text, where);
}

}  // namespace

std::optional<std::vector<Level>> LevelFile::Read(std::string_view text) {
    return ReadFrom(text, {});
}

std::optional<std::vector<Level>> LevelFile::Load(const std::string& path) {
    return ReadFrom(LoadText(path), path);
}

std::string LevelFile::LoadText(const std::string& path) {
    return Platform::Resources::ReadPath(path, kMaxFileBytes, "a level file");
}

}  // namespace WorldEditor

namespace Kolvar {

std::string ShippedLevelFile() {
    return Platform::Resources::ResourcePath("levels/levels.json");
}

}  // namespace Kolvar
