// The level file reader on arbitrary text: every input is read or refused with the error
// "Level". What it reads, the level file writer writes, and that text reads back as the same
// levels (every float as the file shows it, seven significant digits) and writes the same
// text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/LevelFile.h"
#include "util/NumberFormat.h"

using WorldEditor::Level;
using WorldEditor::LevelFile;
using WorldEditor::Object;

namespace {

// A float as the file shows it.
bool SameInFile(float a, float b) {
    return Kolvar::NumberFormat::FloatGeneral(a) == Kolvar::NumberFormat::FloatGeneral(b);
}

bool SameEntry(const Object& a, const Object& b) {
    return a.type == b.type && a.id == b.id && a.isEnemy == b.isEnemy &&
           SameInFile(a.timeAppear, b.timeAppear) && SameInFile(a.timeIdle, b.timeIdle) &&
           SameInFile(a.x, b.x) && SameInFile(a.y, b.y);
}

bool SameLevels(const std::vector<Level>& a, const std::vector<Level>& b) {
    if (a.size() != b.size()) return false;
    for (size_t l = 0; l < a.size(); ++l) {
        if (a[l].enemyHP != b[l].enemyHP || a[l].listWave.size() != b[l].listWave.size())
            return false;
        for (size_t w = 0; w < a[l].listWave.size(); ++w) {
            const auto& ea = a[l].listWave[w].listObj;
            const auto& eb = b[l].listWave[w].listObj;
            if (ea.size() != eb.size()) return false;
            for (size_t i = 0; i < ea.size(); ++i)
                if (!SameEntry(ea[i], eb[i])) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KolvarFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = KolvarFuzz::Text(data, size);
    const auto levels = LevelFile::Read(text);
    if (!levels) return 0;
    const std::string_view bare = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    KolvarFuzz::Check(KolvarFuzz::IsJsonArray(bare),
                      "a text that is not one JSON array gives levels", text);
    // The reader refuses floats beyond 32 bits, so every level it gives can be written.
    const std::string written = LevelFile::GetJson(*levels);
    const auto again = LevelFile::Read(written);
    KolvarFuzz::Check(again.has_value(), "the writer's text does not read back", written);
    KolvarFuzz::Check(SameLevels(*levels, *again), "the levels change through a save", written);
    KolvarFuzz::Check(LevelFile::GetJson(*again) == written, "a second save writes other text",
                      written);
    return 0;
}
