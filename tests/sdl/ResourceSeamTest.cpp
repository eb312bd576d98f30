// Every resource the game reads comes through the reader in use: with the resources held in
// memory only (as an app package holds them) and no resources folder at all, the battle and
// the editor draw without one missing resource. The SDL reader reads files through SDL's file
// streams.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "battle/LogicGame.h"
#include "data/AttackData.h"
#include "data/EffectData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlResourceReader.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "services/texts/ManagerLanguage.h"
#include "support/EngineFixture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// The shipped resources read once into memory; it notes every file asked for.
class MemoryReader : public ResourceReader {
  public:
    // Keys are paths relative to the folder with forward slashes on every platform:
    // resources/Datas/Unit.json is kept as "Datas/Unit.json". Lookups compare the whole string, so
    // a name must match in case and extension.
    explicit MemoryReader(const fs::path& folder) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            // Binary mode keeps the bytes as they are on disk; text mode may translate line ends
            // on some platforms.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files_[fs::relative(entry.path(), folder).generic_string()] = bytes.str();
        }
    }
    // The size limit is ignored here. The name is noted before the lookup, so a file that is not
    // held is noted too; Exists notes nothing.
    std::optional<std::string> Read(const std::string& file, size_t) const override {
        read.insert(file);
        auto it = files_.find(file);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    bool Exists(const std::string& file) const override { return files_.count(file) > 0; }
    std::string Where() const override { return "memory"; }

    // Mutable because Read is const yet has to note the name.
    mutable std::set<std::string> read;

  private:
    std::map<std::string, std::string> files_;
};

class ResourceSeam : public KolvarTest::EngineFixture {
  protected:
    // The member initialiser copies the real folder into memory before the body points the root at
    // a path that does not exist. The tables are unloaded so that ones left by an earlier test in
    // the same process cannot stand in for a read through this reader.
    ResourceSeam() : memory(fs::path(KOLVAR_SOURCE_DIR) / "resources") {
        Resources::SetRoot("/no/such/kolvar/resources");
        Resources::UseReader(&memory);
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Kolvar::EffectData::Unload();
        Kolvar::ManagerLanguage::Unload();
        Kolvar::RegisterScreens(engine);
    }
    ~ResourceSeam() override {
        // The destructor body runs before the members go, so the pointer to memory is dropped
        // while memory still exists.
        Resources::UseReader(nullptr);
        Resources::SetRoot("");
    }
    // The screen after some frames, drawn by the software renderer.
    void Draw(const std::string& screen) {
        engine.LoadSceneNow(screen);
        Step(90);
        SoftwareCanvas canvas(1280, 720);
        canvas.Draw(engine.BuildDrawList());
    }
    bool WasRead(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the start: "fonts/" matches
        // "fonts/a" but not "x/fonts/a".
        for (const std::string& f : memory.read)
            if (f.rfind(prefix, 0) == 0) return true;
        return false;
    }

    SdlLibraries sdl{false};
    MemoryReader memory;
};

TEST_F(ResourceSeam, TheBattleAndTheEditorFindEverythingInTheReaderAlone) {
    Draw(Kolvar::ManagerScene::BATTLE_SCENE);
    Draw(Kolvar::ManagerScene::EDITOR_SCENE);
    EXPECT_FALSE(Kolvar::ManagerLanguage::ListLanguageData().empty());
    EXPECT_NE(Resources::LoadMaterial("Materials/GreyEffect"), nullptr);
    // The noted names show only that a file was asked for, so a failed load has to be caught here,
    // by its logged error.
    for (const KolvarTest::LogEntry& e : logs)
        EXPECT_NE(e.type, LogType::Error) << e.message << ": " << e.detail;
    for (const char* kind : {"Datas/Unit.json", "Datas/Attack.json", "Datas/Language.json",
                             "levels/levels.json", "fonts/", "skeletons/", "Materials/"})
        EXPECT_TRUE(WasRead(kind)) << kind << " was not read through the reader";
}

TEST(SdlResourceReaderTest, ReadsFilesUnderItsFolderThroughSdlStreams) {
    const fs::path dir =
        fs::temp_directory_path() / ("kolvar-sdl-reader-" + std::to_string(getpid()));
    // The folder carries a file's name to test that case below; making it also makes Datas, which
    // the next write needs.
    fs::create_directories(dir / "Datas" / "Folder.json");
    // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
    // end after "a".
    Files::WriteAllAtomic((dir / "Datas" / "Unit.json").string(), std::string("a\0b", 3));
    const SdlResourceReader reader(dir.string());
    // The limit is inclusive: three bytes pass with a limit of 3 and throw with 2, while an absent
    // file gives an empty optional instead.
    EXPECT_EQ(reader.Read("Datas/Unit.json", 3), std::string("a\0b", 3));
    EXPECT_THROW(reader.Read("Datas/Unit.json", 2), IoError) << "over the limit";
    EXPECT_TRUE(reader.Exists("Datas/Unit.json"));
    EXPECT_FALSE(reader.Read("Datas/None.json", 100).has_value());
    EXPECT_FALSE(reader.Exists("Datas/Folder.json")) << "a folder is not a file";
    EXPECT_FALSE(reader.Read("Datas/Folder.json", 100).has_value());
    EXPECT_EQ(reader.Where(), dir.string());
    EXPECT_EQ(SdlResourceReader("").Where(), "the app package");
    fs::remove_all(dir);
}

}  // namespace
