/*
 * Finds keys in a level file that no record takes and suggests the known key each may have been
 * meant for. UnknownLevelKeys parses the raw text itself, walks down through levels, waves and
 * entries, and gives each to CheckKeys with the names from its record's field list. Parts of the
 * wrong shape are passed over without a line, since this walk reports keys and nothing else.
 */
#include "tools/LevelKeys.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "data/Level.h"
#include "data/LevelCheck.h"

namespace Kolvar {

namespace {

// The keys a record's reader takes, from its field list.
template <class R>
std::vector<std::string> KnownKeys() {
    std::vector<std::string> keys;
    // The fold adds the name of each field in the tuple in order, so a field added to the record's
    // list is known here too.
    std::apply([&](const auto&... field) { (keys.push_back(field.name), ...); }, R::JsonFields());
    return keys;
}

// Edits (insert, delete, replace; letters compared without case) from a to b.
size_t Distance(const std::string& a, const std::string& b) {
    // Holds the distances from the letters of a taken so far to every beginning of b. One row is
    // enough, because diagonal keeps the upper-left value that the last step overwrote.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// The known key nearest to key when it is near enough to be a slip (at most a third of its
// letters changed, and at most 3), else "".
std::string Nearest(const std::string& key, const std::vector<std::string>& known) {
    std::string best;
    // One above the largest distance allowed, as the comparison below is strict. A key of 9
    // letters gives 3 + 1 = 4, so up to 3 edits pass; one of 2 letters gives 1 + 1 = 2, so a
    // single edit passes. On a tie the earlier field is kept.
    size_t bestDistance = std::min<size_t>(3, std::max<size_t>(1, key.size() / 3)) + 1;
    for (const std::string& k : known)
        if (const size_t d = Distance(key, k); d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    return best;
}

void CheckKeys(const nlohmann::json& object, const std::vector<std::string>& known,
               const std::string& where, std::vector<std::string>& lines) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // This match respects case while Distance does not, so a key that differs only in case is
        // reported, and its known spelling is suggested at distance 0.
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string line = where + ": unknown key \"" + it.key() + "\"";
        if (const std::string near = Nearest(it.key(), known); !near.empty())
            line += "; did you mean \"" + near + "\"?";
        lines.push_back(line);
    }
}

}  // namespace

std::vector<std::string> UnknownLevelKeys(const std::string& text) {
    const std::string bom = "\xEF\xBB\xBF";
    const size_t from = text.starts_with(bom) ? bom.size() : 0;
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no array
    // and so yields no lines.
    const nlohmann::json levels =
        nlohmann::json::parse(text.begin() + static_cast<long>(from), text.end(), nullptr, false);
    std::vector<std::string> lines;
    if (!levels.is_array()) return lines;
    static const std::vector<std::string> levelKeys = KnownKeys<WorldEditor::Level>(),
                                          waveKeys = KnownKeys<WorldEditor::Wave>(),
                                          entryKeys = KnownKeys<WorldEditor::Object>();
    for (size_t l = 0; l < levels.size(); ++l) {
        const nlohmann::json& level = levels[l];
        const std::string whereLevel = "level " + std::to_string(l + 1);
        CheckKeys(level, levelKeys, whereLevel, lines);
        // The key has to be tested first, because operator[] on a constant object requires it to
        // be there.
        if (!level.is_object() || !level.contains("listWave") || !level["listWave"].is_array())
            continue;
        const nlohmann::json& waves = level["listWave"];
        for (size_t w = 0; w < waves.size(); ++w) {
            CheckKeys(waves[w], waveKeys, whereLevel + ", wave " + std::to_string(w + 1), lines);
            if (!waves[w].is_object() || !waves[w].contains("listObj") ||
                !waves[w]["listObj"].is_array())
                continue;
            const nlohmann::json& entries = waves[w]["listObj"];
            for (size_t e = 0; e < entries.size(); ++e)
                CheckKeys(entries[e], entryKeys, LevelCheck::Where(l, w, e), lines);
        }
    }
    return lines;
}

}  // namespace Kolvar
