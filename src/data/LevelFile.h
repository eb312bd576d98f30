#pragma once
// LevelFile: the level file, one line of UTF-8 JSON holding the list of levels, as the editor
// writes it and as the editor and the battle read it back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Level.h"

namespace WorldEditor {

class LevelFile {
  public:
    LevelFile() = delete;

    // The file text of levels, exactly: "[" levels "]" with every level as
    // {"enemyHP":N,"listWave":[{"listObj":[{entry},...]},...]}, no spaces or line breaks.
    // Throws std::invalid_argument naming the level, wave and entry (one-based) of a value the
    // file cannot hold (a NaN or infinite float).
    static std::string GetJson(const std::vector<Level>& levels);
    // Writes the file text of levels as the whole new content of path, atomically (the old
    // file stays whole if the write fails), then logs "<path> was created". Throws
    // Platform::IoError for an empty or unwritable path and std::invalid_argument for a value
    // the file cannot hold, before anything changes.
    static void Save(const std::string& path, const std::vector<Level>& levels);
    // The write of Save, for a text GetJson gave; the version replaced stays as backup when
    // one is given.
    static void WriteText(const std::string& path, const std::string& text,
                          const std::string& backup = {});

    // The levels in a file text (a leading byte-order mark is skipped); nothing when the text
    // cannot be read, with the error "Level" logged and the parser's detail beside it.
    static std::optional<std::vector<Level>> Read(std::string_view text);
    // The largest level file read: a larger one is refused before it is read.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;
    // The text of the level file at path (at most kMaxFileBytes of a regular file, or of a
    // resource when the path is "res://..."); throws
    // Platform::IoError naming the path and the reason.
    static std::string LoadText(const std::string& path);
    // Reads the file at path and then its levels as Read does, the error's detail starting with
    // the path; throws Platform::IoError when the file cannot be opened.
    static std::optional<std::vector<Level>> Load(const std::string& path);
};

}  // namespace WorldEditor

namespace Kolvar {

// The shipped level file: levels/levels.json in the resources folder.
std::string ShippedLevelFile();

}  // namespace Kolvar
