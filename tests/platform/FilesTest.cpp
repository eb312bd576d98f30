// Atomic whole-file writes, the persistent data folder and resources by path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        dir = fs::temp_directory_path() /
              ("kolvar-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FilesTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, AShorterWriteLeavesExactlyTheNewText) {
    const std::string path = (dir / "levels.json").string();
    Files::WriteAllAtomic(path, std::string(1000, 'x'));
    Files::WriteAllAtomic(path, "[]");
    EXPECT_EQ(Files::ReadAll(path), "[]");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFile) {
    const std::string path = (dir / "save.dat").string();
    Files::WriteAllAtomic(path, "old content");
    Files::FailNextWriteAfter(3);
    EXPECT_THROW(Files::WriteAllAtomic(path, "new content that fails"), IoError);
    EXPECT_EQ(Files::ReadAll(path), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(FilesTest, AWriteClearsTemporariesOfWritersThatAreGone) {
    const std::string path = (dir / "Save1.dat").string();
    // A writer killed mid-write left its temporary file; pid 2^22+1 is beyond Linux's limit.
    const fs::path stale = dir / ".Save1.dat.tmp-4194305-7";
    const fs::path live = dir / (".Save1.dat.tmp-1-7");  // pid 1 always exists
    const fs::path other = dir / ".levels.json.tmp-4194305-7";
    for (const auto& p : {stale, live, other})
        Files::WriteAllAtomic(p.string(), "part");
    Files::WriteAllAtomic(path, "whole");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live)) << "a live writer's file stays";
    EXPECT_TRUE(fs::exists(other)) << "another file's temporaries stay";
    EXPECT_EQ(Files::ReadAll(path), "whole");
}

TEST_F(FilesTest, BadPathsFailWithTheReason) {
    EXPECT_THROW(Files::WriteAllAtomic("", "x"), IoError);
    try {
        Files::WriteAllAtomic((dir / "no/such/folder/f.json").string(), "x");
        FAIL();
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/folder/f.json"), std::string::npos);
    }
    EXPECT_THROW(Files::ReadAll((dir / "missing").string()), IoError);
    EXPECT_THROW(Files::ReadAll(dir.string()), IoError);
    EXPECT_FALSE(Files::Exists(dir.string()));
}

TEST_F(FilesTest, DataFolderFollowsTheEnvironment) {
    setenv("KOLVAR_DATA_DIR", (dir / "data").c_str(), 1);
    Files::ResetDataDir();
    EXPECT_EQ(Files::PersistentDataPath(), (dir / "data").string());
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    unsetenv("KOLVAR_DATA_DIR");
    Files::ResetDataDir();
    EXPECT_NE(Files::PersistentDataPath(), (dir / "data").string());
}

TEST_F(FilesTest, ResourcesByPath) {
    fs::create_directories(dir / "Datas");
    fs::create_directories(dir / "Materials");
    Files::WriteAllAtomic((dir / "Datas/Unit.json").string(), "[{\"id\":1}]");
    Files::WriteAllAtomic((dir / "Materials/Grey.json").string(),
                          R"({"shader":"grey","floats":{"flyColor":0}})");
    Resources::SetRoot(dir.string());
    EXPECT_EQ(Resources::LoadText("Datas/Unit").value(), "[{\"id\":1}]");
    EXPECT_FALSE(Resources::LoadText("Datas/Effect").has_value());
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    auto m = Resources::LoadMaterial("Materials/Grey");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "grey");
    EXPECT_TRUE(m->HasFloat("flyColor"));
    auto missing = Resources::LoadSprite("sprites/none");
    EXPECT_TRUE(missing->missing);
    Resources::SetRoot("");
}

}  // namespace
