// Outputs never land on the run's own files and never fail quietly: every output option of the
// game and of the level commands, aimed at a file the run reads or keeps (by its name, a link,
// a hard link, a backup, a file in the resources or the data folder), is refused with exit 2
// and the file left as it was; a FIFO or a device is refused at once instead of blocking; a
// file that fills up mid-run ends the run with the reason; and a recording played back keeps
// to the frame times --dt allows.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/KolvarProcessTest.h"

namespace fs = std::filesystem;

namespace {

const char* const kLevels =
    R"([{"enemyHP":1000,"listWave":[{"listObj":[{"type":1,"id":1,"timeAppear":1,)"
    R"("timeIdle":0,"x":700,"y":0,"isEnemy":true}]}]}])";

// Each case runs in a folder of its own with a copy of the resources (an output that got
// through would spoil only the copy) and a data folder holding a progress file, a record's
// backup and a kept-aside copy.
class Outputs : public KolvarTest::KolvarProcessTest {
  protected:
    Outputs() : KolvarProcessTest("outputs") {
        fs::copy(KOLVAR_SOURCE_DIR "/resources", dir / "res", fs::copy_options::recursive);
        std::ofstream(dir / "in.json") << kLevels;
        std::ofstream(dir / "data/Campaign.json") << R"({"stars":[],"freeSpawning":false})";
        std::ofstream(dir / "data/Save1.dat.bak") << "old record";
        std::ofstream(dir / "data/Campaign.json.damaged-1") << "kept aside";
        fs::create_hard_link(dir / "data/Campaign.json", dir / "hard.json");
        fs::create_symlink(dir / "in.json", dir / "soft.json");
    }
    // `kolvar ARGS` through the shell from the case's folder, on the copied resources.
    KolvarTest::ProcessOutcome Shell(const std::string& args, const std::string& before = "") {
        const std::string command = "cd '" + dir.string() + "' && " + before +
                                    " KOLVAR_QUIET_LOG=1 KOLVAR_RESOURCES=res KOLVAR_DATA_DIR=data "
                                    "timeout 60 '" KOLVAR_KOLVAR_EXE "' " +
                                    args + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        KolvarTest::ProcessOutcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = KolvarTest::ReadWholeFile(dir / "stdout");
        r.err = KolvarTest::ReadWholeFile(dir / "stderr");
        return r;
    }
    // Every file the cases aim at, as it was.
    std::string Snapshot() {
        std::string all;
        for (const char* f :
             {"in.json", "data/Campaign.json", "data/Save1.dat.bak", "data/Campaign.json.damaged-1",
              "res/Datas/Unit.json", "res/levels/levels.json"})
            all += std::string(f) + "=" + KolvarTest::ReadWholeFile(dir / f) + "\n";
        return all;
    }
};

TEST_F(Outputs, AnOutputOntoAFileTheRunReadsOrKeepsIsRefused) {
    const std::string before = Snapshot();
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"level sim in.json --seeds 1 --csv in.json", "--csv in.json is the level file in.json"},
        {"level sim in.json --seeds 1 --csv=soft.json", "--csv soft.json is the level file"},
        {"level sim in.json --seeds 1 --csv res/Datas/Unit.json", "in the game's resources"},
        {"level fmt in.json -o res/Datas/Unit.json", "-o res/Datas/Unit.json is "},
        {"level fmt in.json -o res/levels/levels.json", "in the game's resources"},
        {"--data-dir data level fmt in.json -o hard.json", "Campaign.json in the data folder"},
        {"--screenshot data/Campaign.json", "--screenshot data/Campaign.json is the progress file"},
        {"--screenshot hard.json", "--screenshot hard.json is the progress file"},
        {"--screenshot data/Save1.dat.bak", "is the backup of the save file"},
        {"--screenshot data/Campaign.json.damaged-1", "in the data folder"},
        {"--headless --trace res/Datas/Unit.json", "--trace res/Datas/Unit.json is "},
        {"--headless --level-file in.json --trace soft.json", "is the level file in.json"},
        {"--headless --trace data/Save1.dat", "--trace data/Save1.dat is the save file"},
        {"--screenshot s.png --level 0 --trace s.png", "--trace s.png is --screenshot s.png"},
        {"--level-file soft.json --record in.json", "--record in.json is the level file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const KolvarTest::ProcessOutcome r = Shell(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(": give another path"), std::string::npos) << r.err;
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_FALSE(fs::exists(dir / "data/Save1.dat"));
    EXPECT_FALSE(fs::exists(dir / "s.png"));
    // The formatter still rewrites its own input in place.
    EXPECT_EQ(Shell("level fmt soft.json -o in.json").code, 0);
}

TEST_F(Outputs, AnOutputThatCannotBeWrittenWholeFailsWithItsReason) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "long.rec") << "kolvar-input 1\nf 1 0.016666668\nf 2 5\n";
    std::ofstream(dir / "tiny.rec") << "kolvar-input 1\nf 1 0.00001\n";
    const std::string limited = "trap '' XFSZ; ulimit -f 4;";  // 4 KB: a disk that fills
    const struct {
        std::string before, args;
        int code;
        std::string says;
    } cases[] = {
        {"", "--headless --trace fifo", 2,
         "kolvar: cannot write the trace to fifo: it is a FIFO, not a regular file"},
        {"", "--headless --trace /dev/full", 2, "it is a device, not a regular file"},
        {"", "level sim in.json --seeds 1 --csv fifo", 2, "it is a FIFO, not a regular file"},
        {"", "level fmt in.json -o fifo", 1, "it is a FIFO, not a regular file"},
        {"", "--screenshot fifo", 1, "it is a FIFO, not a regular file"},
        {limited, "--headless --trace big.jsonl", 1,
         "kolvar: the trace big.jsonl could not be written whole: File too large"},
        {"", "--headless --record r.rec", 2,
         "--record records the window; it cannot go with --headless"},
        {"", "--editor --headless --record r.rec", 2, "it cannot go with --headless"},
        {"", "--headless --replay long.rec", 2, "long.rec: frame 2: frame time 5"},
        {"", "--headless --replay - <tiny.rec", 2,
         "standard input: frame 1: frame time 0.000010 is outside 0.0001 to 1 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const KolvarTest::ProcessOutcome r = Shell(c.args, c.before);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // still the FIFO
    EXPECT_EQ(Shell("--headless --replay - <tiny.rec --frames 0").code, 2);
}

}  // namespace
