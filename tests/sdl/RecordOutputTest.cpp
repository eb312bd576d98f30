// The window's recording is checked like every output: on a disk that fills up mid-run (a
// file size limit stands in for it) the run ends with the reason and exit 1, never a success
// with a recording cut mid-line; a whole recording replays; "-" writes it to standard output.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sdl/SdlTestSupport.h"
#include "support/KolvarProcessTest.h"

namespace fs = std::filesystem;

namespace {

class RecordOutput : public KolvarTest::KolvarProcessTest {
  protected:
    RecordOutput() : KolvarProcessTest("record") {}
    KolvarTest::ProcessOutcome Window(const std::string& args, const std::string& before = "") {
        const std::string command =
            "cd '" + dir.string() + "' && " + before +
            " SDL_VIDEODRIVER=" + KolvarTest::WindowTestDriver() +
            " SDL_AUDIODRIVER=dummy KOLVAR_QUIET_LOG=1 KOLVAR_DATA_DIR=data "
            "timeout 60 '" KOLVAR_KOLVAR_EXE "' " +
            args + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        KolvarTest::ProcessOutcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = KolvarTest::ReadWholeFile(dir / "stdout");
        r.err = KolvarTest::ReadWholeFile(dir / "stderr");
        return r;
    }
};

TEST_F(RecordOutput, ARecordingThatCannotBeWrittenWholeEndsTheRunWithTheReason) {
    KolvarTest::ProcessOutcome r =
        Window("--frames 400 --record full.rec", "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("kolvar: the recording full.rec could not be written whole: File too large"),
        std::string::npos)
        << r.err;

    r = Window("--frames 30 --record whole.rec");
    ASSERT_EQ(r.code, 0) << r.err;
    r = Window("--frames 30 --record -");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("kolvar-input 1\nf 1 ")) << r.out.substr(0, 40);

    const std::string replay = "KOLVAR_QUIET_LOG=1 KOLVAR_DATA_DIR='" + (dir / "data").string() +
                               "' '" KOLVAR_KOLVAR_EXE "' --headless --replay '" +
                               (dir / "whole.rec").string() + "' >/dev/null 2>&1";
    const int status = std::system(replay.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
