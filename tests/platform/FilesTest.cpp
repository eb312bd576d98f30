// Reading with a limit, atomic whole-file writes, the persistent data folder and resources by
// path.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/CaseFolder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        dir = KolvarTest::CaseFolder("kolvar-files-");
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

// An edit in place of the same size with the modification time set back still changes the
// stamp; a file only read does not.
TEST_F(FilesTest, TheStampSeesAnEditInPlaceWhoseTimeWasSetBack) {
    const std::string path = (dir / "levels.json").string();
    Files::WriteAllAtomic(path, "[1]");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::optional<Files::Stamp> read = Files::StampOf(path);
    Files::ReadAll(path);
    EXPECT_EQ(Files::StampOf(path), read);
    ::usleep(20000);  // past the file system's clock step
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "[2]";
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const std::optional<Files::Stamp> edited = Files::StampOf(path);
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->size, read->size);
    EXPECT_EQ(edited->modifiedNs, read->modifiedNs);
    EXPECT_NE(edited, read);
}

// A file kept aside never replaces another: a name taken since the look is passed over.
TEST_F(FilesTest, KeepingAsideNeverReplacesAFileAndAReadHeadStopsAtItsLimit) {
    const std::string path = (dir / "Save1.dat").string();
    for (const char* text : {"first", "second", "third"}) {
        Files::WriteAllAtomic(path, text);
        Files::KeepAside(path, "unreadable");
    }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir))
        kept.push_back(Files::ReadAll(e.path().string()));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
    const std::string note = (dir / "note").string();
    Files::WriteAllAtomic(note, std::string(100000, 'n'));
    EXPECT_EQ(Files::ReadHead(note, 10, "a note"), std::string(10, 'n'));
    Files::WriteAllAtomic(note, "short");
    EXPECT_EQ(Files::ReadHead(note, 10, "a note"), "short");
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

// What each read gives: only a regular file within the limit is read, and nothing blocks or
// reads without end. The limit of 100 bytes stands for a kind's limit.
TEST_F(FilesTest, ReadsOnlyRegularFilesWithinTheLimit) {
    const std::string small = (dir / "small").string(), big = (dir / "big").string();
    Files::WriteAllAtomic(small, std::string(100, 'a'));
    Files::WriteAllAtomic(big, std::string(101, 'a'));
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // nobody writes: a read would block
    fs::create_symlink(small, dir / "link");
    struct Case {
        std::string path, error;  // no error: the file's 100 bytes
    } cases[] = {
        {small, ""},
        {(dir / "link").string(), ""},
        {big, "it is larger than 100 bytes, the limit for a test file"},
        {(dir / "zero").string(), "it is a device, not a regular file"},
        {(dir / "fifo").string(), "it is a FIFO, not a regular file"},
        {dir.string(), "it is a folder"},
        {(dir / "missing").string(), "No such file or directory"},
        // A file whose size says 0 and that holds more: the read stops past the limit.
        {"/proc/self/maps", "it is larger than 100 bytes, the limit for a test file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.error.empty()) {
            EXPECT_EQ(Files::ReadAll(c.path, 100, "a test file"), std::string(100, 'a'));
            continue;
        }
        try {
            Files::ReadAll(c.path, 100, "a test file");
            ADD_FAILURE() << "read";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read " + c.path + ": " + c.error);
        }
    }
}

mode_t Mode(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode;
}

// Saving changes the file the path names, in its kind and permissions, or nothing at all.
TEST_F(FilesTest, SavesThroughLinksKeepsTheModeAndRefusesWhatIsNoRegularFile) {
    const fs::path target = dir / "real.json", link = dir / "link.json";
    Files::WriteAllAtomic(target.string(), "old");
    fs::create_symlink("real.json", link);  // relative, as people make them
    Files::WriteAllAtomic(link.string(), "through the link");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Files::ReadAll(target.string()), "through the link");
    // A link whose target is missing creates the target.
    fs::create_symlink("new.json", dir / "dangling.json");
    Files::WriteAllAtomic((dir / "dangling.json").string(), "made");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.json"));
    EXPECT_EQ(Files::ReadAll((dir / "new.json").string()), "made");

    for (const mode_t mode : {0600, 0664, 0640}) {
        ::chmod(target.c_str(), mode);
        Files::WriteAllAtomic(target.string(), "mode " + std::to_string(mode));
        EXPECT_EQ(Mode(target) & 07777, mode);
    }
    // The owner and group stay where the process may give them (root may).
    if (::geteuid() == 0 && ::chown(target.c_str(), 65534, 65534) == 0) {
        Files::WriteAllAtomic(target.string(), "owned");
        struct stat st {};
        ::stat(target.c_str(), &st);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }

    const fs::path readOnly = dir / "read-only.json";
    Files::WriteAllAtomic(readOnly.string(), "kept");
    ::chmod(readOnly.c_str(), 0444);
    fs::create_symlink("/dev/null", dir / "device");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const struct {
        fs::path path;
        std::string error;
    } refused[] = {
        {readOnly, "the file is read-only (its permissions allow no writing)"},
        {dir / "device", "it is a device, not a regular file"},
        {dir / "fifo", "it is a FIFO, not a regular file"},
        {dir, "it is a folder"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.string());
        const mode_t before = Mode(c.path);
        try {
            Files::WriteAllAtomic(c.path.string(), "new");
            ADD_FAILURE() << "written";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write " + c.path.string() + ": " + c.error);
        }
        EXPECT_EQ(Mode(c.path), before) << "the path keeps its kind and mode";
    }
    EXPECT_EQ(Files::ReadAll(readOnly.string()), "kept");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FilesTest, ALongestNameSavesAndLeavesNoTemporary) {
    // 245 bytes, 2-byte characters cut at a character boundary in the temporary name.
    for (const std::string& name :
         {std::string(245, 'n'),
          std::string(122, 'n') + std::string("\xC3\xA9").append(std::string(121, 'n'))}) {
        const std::string path = (dir / name).string();
        Files::WriteAllAtomic(path, "first");
        Files::WriteAllAtomic(path, "second");
        EXPECT_EQ(Files::ReadAll(path), "second");
        fs::remove(path);
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

// The choice for hard links: the save stays atomic and replaces this name only; the other
// names keep the old content, and a warning says so.
TEST_F(FilesTest, AFileWithHardLinksIsReplacedUnderItsNameWithAWarning) {
    const fs::path a = dir / "a.json", b = dir / "b.json";
    Files::WriteAllAtomic(a.string(), "old");
    fs::create_hard_link(a, b);
    std::vector<std::string> warnings;
    const int token = Log::Subscribe([&](const std::string& m, const std::string& d, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m + " / " + d);
    });
    Files::WriteAllAtomic(a.string(), "new");
    Log::Unsubscribe(token);
    EXPECT_EQ(Files::ReadAll(a.string()), "new");
    EXPECT_EQ(Files::ReadAll(b.string()), "old");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Saving " + a.string() +
                               " replaces this name only / the file has 2 hard links; the other "
                               "names keep the old content");
}

// Without KOLVAR_DATA_DIR and a backend's folder, a run's data folder is a new one of its own
// and goes at exit. A folder left by a killed earlier run is never read, not even one named
// after this process's number (a ctest run reuses process numbers, and a stale save there once
// put a test into Vietnamese).
TEST_F(FilesTest, TheTemporaryDataFolderIsNewEachRunAndGoesAtExit) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("KOLVAR_DATA_DIR");
        Files::SetDefaultDataDir("");
        const fs::path stale =
            fs::temp_directory_path() / ("kolvar-data-" + std::to_string(getpid()));
        fs::create_directories(stale);
        Files::WriteAllAtomic((stale / "Save1.dat").string(), "stale");
        const std::string made = Files::PersistentDataPath();
        const bool fresh = made != stale.string() && fs::is_directory(made) && fs::is_empty(made) &&
                           Files::PersistentDataPath() == made;
        Files::WriteAllAtomic(made + "/Save1.dat", "saved");
        fs::remove_all(stale);
        const ssize_t n = ::write(out[1], made.data(), made.size());
        std::exit(n == static_cast<ssize_t>(made.size()) && fresh && fs::exists(made + "/Save1.dat")
                      ? 0
                      : 3);
    }
    ::close(out[1]);
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(n, 0);
    const std::string made(buffer, static_cast<size_t>(n));
    EXPECT_EQ(fs::path(made).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::path(made).filename().string().rfind("kolvar-data-", 0), 0u) << made;
    EXPECT_FALSE(fs::exists(made));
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
