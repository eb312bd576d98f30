// `kolvar level fmt` and `kolvar level check`, run as the built executable.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/LevelFile.h"
#include "support/CaseFolder.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind. The code stays -1 unless a normal exit supplies one, so a crash cannot
// pass for an expected 0, 1 or 2.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Gives each test a folder of its own: Write puts the inputs there, Kolvar runs the program inside
// it, and Read fetches what came out. The folder goes away with the test.
class LevelCommandTest : public ::testing::Test {
  protected:
    LevelCommandTest() {
        dir = KolvarTest::CaseFolder("kolvar-levelcmd-");
        // Clears what an interrupted earlier run may have left, so that no old file can stand in
        // for an output; only then is the folder made anew.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LevelCommandTest() override { fs::remove_all(dir); }

    // Writes the bytes unchanged, replacing any file of that name, and returns the path with the
    // folder in front. The stream is closed before the return, so a run started next sees the
    // whole text.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A file that does not exist reads as an empty string, so comparing with a known text also
    // shows that the file is still there.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs kolvar with these arguments (each quoted), from the case's folder.
    Outcome Kolvar(const std::vector<std::string>& args, const std::string& env = "") {
        // The cd lets tests pass bare names such as "in.json". env stands right before the
        // program, so a setting like NAME='value' holds for this one run. The quotes keep spaces
        // in an argument together, but an argument must not contain a single quote itself.
        std::string command = "cd '" + dir.string() + "' && " + env + " '" KOLVAR_KOLVAR_EXE "'";
        for (const auto& a : args)
            command += " '" + a + "'";
        command += " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        Outcome r;
        // system returns a wait status and not the exit code, so the code has to be taken out of
        // it, and only after a normal exit.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(dir / "stdout");
        r.err = Read(dir / "stderr");
        // Both captures are removed once read, so the folder holds only the test's own files and
        // what the program wrote.
        fs::remove(dir / "stdout");
        fs::remove(dir / "stderr");
        return r;
    }
    fs::path dir;
};

// The form fmt must produce to the byte: one line, no spaces, numbers in their shortest spelling
// and no newline at the end.
const std::string kExample =
    R"([{"enemyHP":10000,"listWave":[{"listObj":[{"type":1,"id":3,"timeAppear":2.5,"timeIdle":0,)"
    R"("x":-120,"y":35.5,"isEnemy":true},{"type":1,"id":7,"timeAppear":4,"timeIdle":1.5,"x":300,)"
    R"("y":-20,"isEnemy":false}]}]}])";

TEST_F(LevelCommandTest, FmtWritesTheEditorsFormToStandardOutputOrAFile) {
    // The same levels as kExample in a looser spelling: a byte order mark, line breaks and spaces,
    // 2.50 for 2.5, 3.55e1 for 35.5, and a key "note" that no reader knows. None of that may
    // survive the formatting.
    const std::string in = Write("in.json",
                                 "\xEF\xBB\xBF[\n  {\"enemyHP\": 10000, \"listWave\": [\n"
                                 "    {\"listObj\": [{\"type\": 1, \"id\": 3, "
                                 "\"timeAppear\": 2.50, \"timeIdle\": 0.0, \"x\": "
                                 "-120, \"y\": 3.55e1, \"isEnemy\": true},\n"
                                 "      {\"type\": 1, \"id\": 7, \"timeAppear\": 4, "
                                 "\"timeIdle\": 1.5, \"x\": 300, \"y\": -20, "
                                 "\"isEnemy\": false, \"note\": \"ignored\"}]}]}\n]\n");
    Outcome r = Kolvar({"level", "fmt", "in.json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, kExample);

    r = Kolvar({"level", "fmt", in, "-o", "out.json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // With -o the levels go to the file and the notice to the error stream, so standard output
    // stays empty.
    EXPECT_EQ(r.err, "out.json was created\n");
    EXPECT_EQ(Read(dir / "out.json"), kExample);

    // Formatting in place.
    r = Kolvar({"level", "fmt", "in.json", "-o", "in.json"});
    // Input and output are the same file here, so this holds only if the input is read to its end
    // before the output replaces it.
    EXPECT_EQ(r.code, 0) << r.err;
    // The full path is needed because the test itself, unlike the program it starts, does not run
    // inside the folder.
    EXPECT_EQ(Read(in), kExample);
}

TEST_F(LevelCommandTest, FmtOfAnUnreadableInputExitsTwoAndWritesNothing) {
    Write("bad.json", "[{\"enemyHP\":1,\n\"listWave\":[}]");
    // An output file that already exists, to show that a failed run leaves it as it was, neither
    // emptied nor replaced.
    Write("old.json", "keep me");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"level", "fmt", "bad.json", "-o", "old.json"},
          {"level", "fmt", "missing.json", "-o", "old.json"}}) {
        const Outcome r = Kolvar(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Read(dir / "old.json"), "keep me");
    }
    const Outcome r = Kolvar({"level", "fmt", "bad.json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // The place is the stray brace on the second line: "listWave" with its quotes takes columns 1
    // to 10, the colon 11, the opening bracket 12 and the brace 13.
    EXPECT_NE(r.err.find("bad.json: unreadable: parse error at line 2, column 13"),
              std::string::npos)
        << r.err;
}

TEST_F(LevelCommandTest, CheckFlagsWhatTheBattleRefusesOrNeverPlaces) {
    struct Case {
        const char* text;
        const char* finding;
    };
    // All three texts are readable, so they are findings and not errors. 3.4e38 still fits a
    // float, which means the clock's limit has to catch it and not the number reader. The last
    // finding stops before the list of roster ids, so this case does not depend on that list.
    const Case cases[] = {
        {"[]", "levels.json: the file: no levels: the battle refuses to start on it\n"},
        {R"([{"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":1,"timeAppear":3.4e38}]}]}])",
         "levels.json: level 1, wave 1, entry 1: timeAppear 3.4E+38 is beyond the 100000 s the "
         "battle clock reaches: it never appears\n"},
        {R"([{"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":100,"timeAppear":1}]}]}])",
         "levels.json: level 1, wave 1, entry 1: unit id 100 is not in the roster"},
    };
    for (const Case& c : cases) {
        Write("levels.json", c.text);
        const Outcome r = Kolvar({"level", "check", "levels.json"});
        // The exit code tells three outcomes apart: 0 for no findings, 1 for a file that was read
        // but has findings, 2 for one that could not be checked.
        EXPECT_EQ(r.code, 1) << c.text << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find(c.finding), std::string::npos) << c.finding << "\nin:\n" << r.out;
    }
}

TEST_F(LevelCommandTest, CheckPassesOnTheShippedLevelFile) {
    const Outcome r = Kolvar({"level", "check", KOLVAR_SOURCE_DIR "/resources/levels/levels.json"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("no findings"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(LevelCommandTest, CheckReportsEachFindingWithItsPlace) {
    // Level 1 has a wave of one sound entry and a wave of four faulty ones; level 2 has no waves.
    // The sound entry also stands at x 700, so in the last entry it is y -600 that lies outside
    // the field.
    Write("levels.json",
          R"([{"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":1,"timeAppear":1,"timeIdle":0,)"
          R"("x":700,"y":0,"isEnemy":true}]},{"listObj":[{"type":1,"id":1,"timeAppear":-2.5,)"
          R"("timeIdle":-1,"x":700,"y":0,"isEnemy":true},{"type":1,"id":4242,"timeAppear":3,)"
          R"("timeIdle":0,"x":700,"y":0,"isEnemy":true},{"type":0,"id":1,"timeAppear":3,)"
          R"("timeIdle":0,"x":0,"y":0,"isEnemy":false},{"type":1,"id":1,"timeAppear":99999999,)"
          R"("timeIdle":0,"x":700,"y":-600,"isEnemy":true}]}]},{"enemyHP":2,"listWave":[]}])");
    const Outcome r = Kolvar({"level", "check", "levels.json"});
    EXPECT_EQ(r.code, 1) << r.err;
    // Entries 1 and 4 have two findings each, entries 2 and 3 one each and level 2 one, which
    // makes 7. The time 99999999 is shown as 1E+08 because a float cannot hold it exactly and
    // rounds it to 100000000.
    const char* expected[] = {
        "levels.json: level 1, wave 2, entry 1: negative timeAppear -2.5\n",
        "levels.json: level 1, wave 2, entry 1: negative timeIdle -1\n",
        "levels.json: level 1, wave 2, entry 2: unit id 4242 is not in the roster (1, 2, 3, 4, 5, "
        "6, 7, 8): the battle refuses the level\n",
        "levels.json: level 1, wave 2, entry 3: not a unit (type 0): the battle drops it when it "
        "is due and places nothing\n",
        "levels.json: level 1, wave 2, entry 4: timeAppear 1E+08 is beyond the 100000 s the "
        "battle clock reaches: it never appears\n",
        "levels.json: level 1, wave 2, entry 4: outside the field at x 700, y -600\n",
        "levels.json: level 2: no waves\n",
        "levels.json: 2 levels, 2 waves, 5 entries: 7 findings\n",
    };
    // Each line is looked for by itself, so this test does not fix their order.
    for (const char* line : expected)
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
    // The sound entry must not be mentioned at all.
    EXPECT_EQ(r.out.find("wave 1, entry 1"), std::string::npos) << r.out;
}

// Keys no reader knows are named where they stand, with the known key a slip came from; the
// readers still pass over them (fmt writes the levels without them).
TEST_F(LevelCommandTest, CheckNamesKeysNoReaderKnowsWithTheNearestKnownOne) {
    // The level has both the misspelt "enemyHp" with 1 and the right "enemyHP" with 5, so the
    // value that fmt writes shows which of them was read.
    Write("levels.json",
          "\xEF\xBB\xBF"
          R"([{"enemyHp":1,"listWave":[{"listObj":[{"type":1,"id":1,"timeApear":1,"TimeIdle":0,)"
          R"("x":700,"y":0,"isEnemy":true,"note":"mine"}],"listobj":[]}],"listWave2":0,)"
          R"("enemyHP":5}])");
    const Outcome r = Kolvar({"level", "check", "levels.json"});
    EXPECT_EQ(r.code, 1) << r.err;
    // The whole output is compared, so the order counts too: the level's keys, then the wave's,
    // then the entry's. Within one place they follow byte order, not the text: "TimeIdle" comes
    // before "timeApear" because capitals sort first. "note" resembles no known key and gets no
    // suggestion.
    EXPECT_EQ(r.out,
              "levels.json: level 1: unknown key \"enemyHp\"; did you mean \"enemyHP\"?\n"
              "levels.json: level 1: unknown key \"listWave2\"; did you mean \"listWave\"?\n"
              "levels.json: level 1, wave 1: unknown key \"listobj\"; did you mean \"listObj\"?\n"
              "levels.json: level 1, wave 1, entry 1: unknown key \"TimeIdle\"; did you mean "
              "\"timeIdle\"?\n"
              "levels.json: level 1, wave 1, entry 1: unknown key \"note\"\n"
              "levels.json: level 1, wave 1, entry 1: unknown key \"timeApear\"; did you mean "
              "\"timeAppear\"?\n"
              "levels.json: 1 levels, 1 waves, 1 entries: 6 findings\n");
    const Outcome fmt = Kolvar({"level", "fmt", "levels.json"});
    EXPECT_EQ(fmt.code, 0) << fmt.err;
    EXPECT_EQ(fmt.out.find("timeApear"), std::string::npos);
    // The 5 comes from the correctly spelt key; the 1 under "enemyHp" is dropped.
    EXPECT_NE(fmt.out.find(R"("enemyHP":5)"), std::string::npos) << fmt.out;
}

TEST_F(LevelCommandTest, CheckOfUnreadableTextExitsTwoWithItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // One case for each way to be unreadable: no JSON at all, a value of the wrong type deep
    // inside, and a wrong outermost type. A syntax error is placed by line and column, the other
    // two by where they sit in the level structure.
    const Case cases[] = {
        {"", "t.json: unreadable: parse error at line 1, column 1"},
        {"[{\"listWave\":[{\"listObj\":[{\"x\":\"left\"}]}]}]",
         "t.json: unreadable: level 1, wave 1, entry 1, x: expected a number, got a string"},
        {"{}", "t.json: unreadable: top level: expected an array, got an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("t.json", c.text);
        const Outcome r = Kolvar({"level", "check", "t.json"});
        EXPECT_EQ(r.code, 2);
        // Nothing is printed as a finding when the text could not be read.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    const Outcome missing = Kolvar({"level", "check", "nothing.json"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("nothing.json"), std::string::npos) << missing.err;

    // Without a unit table there is nothing to check the ids against.
    Write("t.json", "[]");
    // The resources are looked for in the test's folder, which has no unit table. The text "[]"
    // alone would end with 1 for its finding, so the 2 comes from the missing table.
    const Outcome noTable =
        Kolvar({"level", "check", "t.json"}, "KOLVAR_RESOURCES='" + dir.string() + "'");
    EXPECT_EQ(noTable.code, 2);
    EXPECT_NE(noTable.err.find("error: UnitData"), std::string::npos) << noTable.err;
    EXPECT_NE(noTable.err.find("has no active rows"), std::string::npos) << noTable.err;
}

TEST_F(LevelCommandTest, BadUsageExitsTwoWithTheUsage) {
    // In turn: no subcommand, an unknown one, no input, -o without a name, two inputs, and -o
    // given to check, which writes no file.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"level"},
                                                 {"level", "lint", "a.json"},
                                                 {"level", "fmt"},
                                                 {"level", "fmt", "a.json", "-o"},
                                                 {"level", "check", "a.json", "b.json"},
                                                 {"level", "check", "a.json", "-o", "b.json"}}) {
        const Outcome r = Kolvar(args);
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_NE(r.err.find("usage: kolvar level"), std::string::npos) << r.err;
    }
    // Help that was asked for is a success and goes to standard output, while the usage after a
    // mistake goes to the error stream.
    const Outcome help = Kolvar({"level", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("kolvar level check IN"), std::string::npos);
}

}  // namespace
