// Bad input everywhere: every text field of the editor and every option of the command line
// given empty text, letters, signs alone, "1e40", "nan", huge and negative numbers, and level
// files that are missing, a folder, unreadable, empty or 50 MB of garbage (for the headless
// battle, the level command and the editor). Each gives one clear error naming the reason and
// the place, nothing on disk changes, and the program goes on: the editor keeps stepping frames
// and the command line ends with its documented exit code.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "editor/EditorFixture.h"
#include "services/popups/PopupMessage.h"
#include "support/CaseFolder.h"
#include "support/RunInProcess.h"
#include "tools/HeadlessBattle.h"

using KolvarTest::LevelOf;
using KolvarTest::Unit;
using Platform::LogType;
using WorldEditor::Level;
namespace fs = std::filesystem;

namespace {

// The texts every field and option is given.
const char* const kBadTexts[] = {
    "", "abc", "-", "+", "1e40", "nan", "inf", "1e400", "99999999999999999999", "-5", " ", "1,5"};

// ---- The editor's fields ----------------------------------------------------------------------

class BadInputEditor : public KolvarTest::EditorFixture {
  protected:
    BadInputEditor() {
        WriteLevels({LevelOf({{Unit(1, 2, -100, 0)}}, 8000), LevelOf({{}})});
        before = FileText();
        Open();
        Step();
    }
    // The file as the case began, written from outside the open editor; the editor is told it
    // read this version, so that its next save does not ask about a file changed on disk.
    void ResetFile() {
        WriteLevels({LevelOf({{Unit(1, 2, -100, 0)}}, 8000), LevelOf({{}})});
        world->fileGuard.NoteRead(path, true);
    }
    int OpenDialogs() {
        std::vector<Kolvar::PopupMessage*> dialogs;
        for (int i = 0; i < scene().RootCount(); ++i)
            scene().GetRoot(i)->GetComponentsInChildren(dialogs, false);
        return static_cast<int>(dialogs.size());
    }
    // After a rejected text: one error naming the text, one dialog, the file as it was, and the
    // editor still stepping and still saving once the text is mended.
    void ExpectRejected(const std::string& text, const std::string& where) {
        ASSERT_EQ(CountLogs(LogType::Error), 1) << "text \"" << text << "\"";
        const std::string& message = logs.back().message;
        EXPECT_NE(message.find("\"" + text + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(where), std::string::npos) << message;
        EXPECT_EQ(logs.back().detail, "Level editor: saving did not take place");
        EXPECT_EQ(OpenDialogs(), 1);
        EXPECT_EQ(FileText(), before) << "the file is unchanged";
        Step(5);
        EXPECT_EQ(Kolvar::FindEditor(scene()), world);
    }
    std::string before;
};

TEST_F(BadInputEditor, TheTimeFieldsRejectEveryTextThatIsNotAFiniteNumber) {
    struct Field {
        const char* name;
        Platform::InputField* WorldEditor::ObjectPrefab::*field;
        const char* where;
    };
    const Field fields[] = {
        {"appearance", &WorldEditor::ObjectPrefab::ebTimeAppear, "The appearance time"},
        {"idle", &WorldEditor::ObjectPrefab::ebTimeIdle, "The idle time"},
    };
    for (const Field& f : fields) {
        for (const char* text : kBadTexts) {
            SCOPED_TRACE(std::string(f.name) + " \"" + text + "\"");
            ASSERT_EQ(Shown().size(), 1u);
            Platform::InputField* field = Shown()[0]->*f.field;
            Retype(field, text);
            logs.clear();
            Click(world->btnSave);
            if (std::string(text) == "-5" || std::string(text) == "99999999999999999999") {
                // A negative or a huge time is a number: it is saved (the unit appears at
                // once, or never).
                EXPECT_EQ(CountLogs(LogType::Error), 0) << logs.back().message;
                EXPECT_NE(FileText(), before);
                ResetFile();
            } else {
                ExpectRejected(text, f.where);
            }
            Retype(field, "2");
            logs.clear();
            Click(world->btnSave);
            EXPECT_EQ(CountLogs(LogType::Error), 0) << "mended, the wave saves again";
            ResetFile();
        }
    }
}

TEST_F(BadInputEditor, TheEnemyHealthFieldRejectsEveryTextThatIsNotAWholeNumber) {
    for (const char* text : kBadTexts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        Retype(world->ebEnemyHP, text);
        logs.clear();
        Click(world->btnSave);
        if (std::string(text) == "-5") {
            EXPECT_EQ(CountLogs(LogType::Error), 0);
            EXPECT_EQ(world->listLevel[0].enemyHP, -5);
            ResetFile();
            continue;
        }
        // The field holds at most so many characters; the error quotes what it holds.
        ExpectRejected(world->ebEnemyHP->text, "The enemy health");
    }
}

// The level number field ignores what is not a level number, as the panel always has: nothing
// is collected, nothing is shown, nothing is written, no error.
TEST_F(BadInputEditor, TheLevelNumberFieldIgnoresEveryTextThatIsNotALevelNumber) {
    Click(world->btnLevel);  // opens the panel
    for (const char* text : kBadTexts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        Retype(Panel().ebLevel, text);
        logs.clear();
        Click(Panel().btnGo);
        EXPECT_EQ(world->currentLevel, 0);
        EXPECT_EQ(CountLogs(LogType::Error), 0);
        EXPECT_EQ(FileText(), before);
        EXPECT_EQ(Shown().size(), 1u);
    }
    Retype(Panel().ebLevel, "2");
    Click(Panel().btnGo);
    EXPECT_EQ(world->currentLevel, 1) << "a good number still goes";
}

// ---- Level files ------------------------------------------------------------------------------

enum class FileState {
    Missing,
    Folder,
    Unreadable,
    Empty,
    Garbage,
    LinkToZeroDevice,
    Fifo,
    LargerThanTheLimit,
    NestedTooDeep
};

struct FileCase {
    FileState state;
    const char* id;
    const char* reason;  // a part of the error every reader gives (the editor: none when missing)
};

const FileCase kFileCases[] = {
    {FileState::Missing, "Missing", "No such file"},
    {FileState::Folder, "Folder", "it is a folder"},
    {FileState::Unreadable, "Unreadable", "Permission denied"},
    {FileState::Empty, "Empty", "parse error at line 1, column 1"},
    {FileState::Garbage, "FiftyMegabytesOfGarbage", "parse error at line 1, column "},
    // Read until memory ran out, blocked forever, took the limit's time: refused at once.
    {FileState::LinkToZeroDevice, "LinkToZeroDevice", "it is a device, not a regular file"},
    {FileState::Fifo, "Fifo", "it is a FIFO, not a regular file"},
    {FileState::LargerThanTheLimit, "LargerThanTheLimit",
     "it is larger than 256 MB, the limit for a level file"},
    // Overflowed the stack of every reader.
    {FileState::NestedTooDeep, "NestedTooDeep",
     "parse error at line 1, column 531: syntax error - arrays and objects nested more than "
     "512 deep"},
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.id;
}

// Makes the level file at path in this state; returns false when the state cannot be made
// here (permissions do not stop root from reading).
bool MakeLevelFile(const fs::path& path, FileState state) {
    fs::remove_all(path);
    switch (state) {
        case FileState::Missing:
            return true;
        case FileState::Folder:
            fs::create_directories(path);
            return true;
        case FileState::Unreadable: {
            std::ofstream(path) << "[]";
            fs::permissions(path, fs::perms::none);
            return geteuid() != 0;
        }
        case FileState::Empty:
            std::ofstream(path).flush();
            return true;
        case FileState::LinkToZeroDevice:
            fs::create_symlink("/dev/zero", path);
            return true;
        case FileState::Fifo:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case FileState::LargerThanTheLimit:
            std::ofstream(path).flush();
            fs::resize_file(path, (size_t{256} << 20) + 1);  // sparse: no disk is used
            return true;
        case FileState::NestedTooDeep:
            std::ofstream(path) << R"([{"enemyHP":1,"zzz":)" << std::string(90000, '[')
                                << std::string(90000, ']') << "}]";
            return true;
        case FileState::Garbage: {
            std::mt19937 bytes(7);
            std::string garbage(50u << 20, '\0');
            for (char& c : garbage)
                c = static_cast<char>(bytes());
            std::ofstream(path, std::ios::binary) << garbage;
            return true;
        }
    }
    return false;
}

// What a path holds, to see that nothing changed: its kind, permissions, size and bytes (when
// this process may read them).
std::string Snapshot(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec)))
        return "link to " + fs::read_symlink(path).string();
    if (!fs::exists(path, ec)) return "none";
    if (fs::is_directory(path, ec)) return "folder";
    if (!fs::is_regular_file(path, ec)) return "special";
    std::string shot = "file " + std::to_string(static_cast<int>(fs::status(path).permissions())) +
                       " " + std::to_string(fs::file_size(path));
    if (fs::file_size(path) > (size_t{64} << 20)) return shot;  // the sparse file: size is enough
    std::ifstream in(path, std::ios::binary);
    if (!in) return shot + " unreadable";
    std::ostringstream text;
    text << in.rdbuf();
    return shot + " " + std::to_string(std::hash<std::string>{}(text.str()));
}

using KolvarTest::Outcome;
using KolvarTest::RunKolvar;

// One case per state of the level file; the unreadable one is skipped when the tests run as
// root, whom permissions do not stop from reading.
class BadLevelFile : public KolvarTest::EditorFixture,
                     public ::testing::WithParamInterface<FileCase> {
  protected:
    BadLevelFile() {
        if (!MakeLevelFile(file, GetParam().state)) return;
        made = true;
        before = Snapshot(file);
    }
    ~BadLevelFile() override {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_all, ec);
    }
    fs::path file = dir / "levels.json";
    bool made = false;
    std::string before;
};

TEST_P(BadLevelFile, TheBattleSaysWhatIsWrongInOneLineAndExitsWithTwo) {
    if (!made) GTEST_SKIP() << "running as root: permissions do not stop reads";
    const Outcome run = RunKolvar({"--headless", "--level-file", file.string(), "--frames", "5"});
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(file), before);
}

TEST_P(BadLevelFile, TheLevelCommandSaysWhatIsWrongAndExitsWithTwo) {
    if (!made) GTEST_SKIP() << "running as root: permissions do not stop reads";
    for (const char* command : {"check", "fmt"}) {
        SCOPED_TRACE(command);
        const Outcome run = RunKolvar({"level", command, file.string()});
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(file), before);
    }
}

TEST_P(BadLevelFile, TheEditorStartsWithOneNewLevelSaysWhyAndKeepsTheFile) {
    if (!made) GTEST_SKIP() << "running as root: permissions do not stop reads";
    path = file.string();
    Open();
    Step(10);
    // A missing file is the editor's first start: no error. Any other gives one.
    std::string said;
    int errors = 0;
    for (const auto& e : logs) {
        if (e.type != LogType::Error && e.type != LogType::Exception) continue;
        ++errors;
        said += e.message + " | " + e.detail + "\n";
    }
    EXPECT_EQ(errors, GetParam().state == FileState::Missing ? 0 : 1) << said;
    if (errors == 1) {
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
    }
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->listLevel.size(), 1u);
    EXPECT_EQ(Snapshot(file), before) << "opening changes nothing";
    // The editor goes on: its buttons work and frames step.
    Click(world->btnAddWave);
    Step(10);
    EXPECT_EQ(world->listLevel[0].listWave.size(), 2u);
    EXPECT_EQ(Snapshot(file), before);
}

INSTANTIATE_TEST_SUITE_P(States, BadLevelFile, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             return std::string(info.param.id);
                         });

// A folder of the case's own, for files a command reads and writes.
class BadLevelFileFolder : public ::testing::Test {
  protected:
    BadLevelFileFolder() {
        dir = KolvarTest::CaseFolder("kolvar-outputs-");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BadLevelFileFolder() override { fs::remove_all(dir); }
    fs::path dir;
};

// ---- The command line -------------------------------------------------------------------------

TEST(BadInputCommandLine, EveryNumberOptionRejectsEveryBadTextWithOneLineAndExitCodeTwo) {
    const char* const numberOptions[] = {"--frames", "--level",       "--wave",  "--seed",
                                         "--dt",     "--max-seconds", "--spawn", "--soak"};
    for (const char* option : numberOptions) {
        for (const char* text : kBadTexts) {
            SCOPED_TRACE(std::string(option) + " \"" + text + "\"");
            const Outcome run = RunKolvar({"--headless", "--frames", "3", option, text});
            if (std::string(option) == "--max-seconds" &&
                std::string(text) == "99999999999999999999") {
                EXPECT_EQ(run.code, 0) << "a huge limit is no limit: " << run.err;
                continue;
            }
            EXPECT_EQ(run.code, 2);
            EXPECT_EQ(run.out, "");
            const std::string first = run.err.substr(0, run.err.find('\n'));
            EXPECT_EQ(first.rfind(std::string("kolvar: ") + option, 0), 0u) << run.err;
            // The value is quoted (for --spawn, the pair that is wrong).
            const std::string quoted =
                std::string(option) == "--spawn" ? "\"" : std::string("\"") + text + "\"";
            EXPECT_NE(first.find(quoted), std::string::npos) << first;
        }
    }
}

TEST(BadInputCommandLine, PathOptionsRejectEmptyTextAndAMissingValue) {
    for (const char* option : {"--level-file", "--trace", "--data-dir", "--screenshot"}) {
        SCOPED_TRACE(option);
        const Outcome empty = RunKolvar({"--headless", option, ""});
        EXPECT_EQ(empty.code, 2) << empty.err;
        EXPECT_EQ(empty.err.rfind(std::string("kolvar: ") + option, 0), 0u) << empty.err;
        const Outcome missing = RunKolvar({"--headless", option});
        EXPECT_EQ(missing.code, 2);
        EXPECT_EQ(missing.err.rfind(std::string("kolvar: ") + option + " needs a value", 0), 0u)
            << missing.err;
    }
}

// ---- Outputs -----------------------------------------------------------------------------------

// The program itself through the shell, for what a shell does to it: a full disk as standard
// output, a memory limit.
Outcome RunShell(const std::string& command, const fs::path& dir) {
    const fs::path errFile = dir / "stderr.txt";
    const int status =
        std::system(("KOLVAR_QUIET_LOG=1 " + command + " 2>'" + errFile.string() + "'").c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

// Output that cannot be written is a failure said in one line, never a success with a file cut
// short; an output that is one of the run's inputs is refused before anything is written.
TEST_F(BadLevelFileFolder, OutputsThatCannotBeWrittenOrAreInputsFailWithTheReason) {
    const std::string exe = std::string("'") + KOLVAR_KOLVAR_EXE + "'";
    const std::string level = (dir / "levels.json").string();
    Platform::Files::WriteAllAtomic(level, R"([{"enemyHP":10000,"listWave":[{"listObj":[]}]}])");
    fs::create_symlink(level, dir / "link.json");
    const std::string link = (dir / "link.json").string();
    const std::string before = Snapshot(level);
    const struct {
        std::string command;
        int code;
        std::string error;
    } cases[] = {
        {exe + " level fmt " + level + " >/dev/full", 1,
         "kolvar level fmt: cannot write the output: No space left on device"},
        {exe + " --headless --frames 50 --trace - >/dev/full", 1,
         "kolvar: cannot write the trace to standard output: No space left on device"},
        {exe + " --headless --frames 5 >/dev/full", 1,
         "kolvar: cannot write the output: No space left on device"},
        {exe + " level fmt " + level + " -o /dev/full", 1,
         "kolvar level fmt: cannot write /dev/full: it is a device, not a regular file"},
        {exe + " --headless --level-file " + level + " --trace " + link, 2,
         "kolvar: --trace " + link + " is the level file " + level + ": give another path"},
        {exe + " --level-file " + link + " --screenshot " + level, 2,
         "kolvar: --screenshot " + level + " is the level file " + link + ": give another path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Outcome run = RunShell(c.command, dir);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.error + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(level), before);
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Out of memory (a level of ten million entries under a limit of 600 MB): one line and exit
// code 1, not an abort.
TEST_F(BadLevelFileFolder, OutOfMemoryIsSaidAndEndsWithOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    const fs::path big = dir / "big.json";
    {
        std::ofstream out(big);
        out << R"([{"enemyHP":1,"listWave":[{"listObj":[{})";
        for (int i = 1; i < 10'000'000; ++i)
            out << ",{}";
        out << "]}]}]";
    }
    const Outcome run = RunShell("ulimit -v 600000; exec '" + std::string(KOLVAR_KOLVAR_EXE) +
                                     "' level check " + big.string(),
                                 dir);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(
        run.err,
        "kolvar: out of memory; the command stopped (a file being saved is left as it was)\n");
}

}  // namespace
