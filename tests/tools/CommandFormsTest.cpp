// The forms every command takes, run as the built executable: the log's switches before
// "level", "--" and "=" in the level commands, "-" as standard input and output, each
// command's own help, fmt's word for a file it replaced, and progress lines without "\r"
// when standard error is no terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/KolvarProcessTest.h"

namespace fs = std::filesystem;

namespace {

const char* const kLevels =
    R"([{"enemyHP":1000,"listWave":[{"listObj":[{"type":1,"id":1,"timeAppear":1,)"
    R"("timeIdle":0,"x":700,"y":0,"isEnemy":true}]}]}])";

class CommandForms : public KolvarTest::KolvarProcessTest {
  protected:
    CommandForms() : KolvarProcessTest("forms") { std::ofstream(dir / "in.json") << kLevels; }
    // Runs `kolvar ARGS` through the shell from the case's folder (ARGS may redirect).
    KolvarTest::ProcessOutcome Shell(const std::string& args) {
        const std::string command = "cd '" + dir.string() + "' && KOLVAR_QUIET_LOG=1 '" +
                                    KOLVAR_KOLVAR_EXE + "' " + args + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        KolvarTest::ProcessOutcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = KolvarTest::ReadWholeFile(dir / "stdout");
        r.err = KolvarTest::ReadWholeFile(dir / "stderr");
        return r;
    }
};

TEST_F(CommandForms, EveryCommandTakesTheCommonForms) {
    const struct {
        std::string args;
        int code;
        std::string out;  // found in standard output
        std::string err;  // found in standard error
    } cases[] = {
        {"-qv level check in.json", 0, "in.json: 1 levels, 1 waves, 1 entries: no findings", ""},
        {"--data-dir data -q level check -- in.json", 0, "no findings", ""},
        {"level check - <in.json", 0, "standard input: 1 levels", ""},
        {"level fmt - -o - <in.json", 0, R"([{"enemyHP":1000,"listWave")", ""},
        {"level fmt --help", 0, "usage: kolvar level fmt IN [-o OUT]", ""},
        {"level check in.json --help", 0, "usage: kolvar level", ""},
        {"level sim --help", 0, "usage: kolvar level sim FILE", ""},
        {"level sim in.json --seeds=1 --jobs=2 --csv=-", 0, "level,strategy,seed,winner",
         "level 1 (free taps), 1 seeds"},
        {"level sim - <in.json", 2, "", "level sim needs the level file by name"},
        {"--headless --frames 1 --", 0, "kolvar: level", ""},
        {"--headless -- in.json", 2, "", "kolvar: unexpected argument in.json; see kolvar --help"},
        {"-x level check in.json", 2, "", "kolvar: unknown option -x"},
        {"--help", 0, "KOLVAR_RESOURCES", ""},
        {"--help", 0, "exit status:\n  0 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const KolvarTest::ProcessOutcome r = Shell(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(CommandForms, FmtSaysWhenItReplacedAFileAndProgressHasNoCarriageReturnInALog) {
    KolvarTest::ProcessOutcome r = Shell("level fmt in.json -o out.json");
    EXPECT_EQ(r.err, "out.json was created\n");
    r = Shell("level fmt in.json -o out.json");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "kolvar level fmt: rewrote out.json\n");
    r = Shell("level sim in.json --seeds 2 --jobs 3");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos);
    EXPECT_NE(r.err.find("level sim: 10 of 10 battles\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" a second on 3 processes"), std::string::npos) << r.err;
}

}  // namespace
