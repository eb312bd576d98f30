// `kolvar` with the window backend: screenshots without a display, the one line without a
// display, and the measured frame clock.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/backend/FrameClock.h"
#include "platform/engine/Files.h"
#include "support/CaseFolder.h"
#include "support/RunCommand.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

using Outcome = KolvarTest::CommandOutcome;

// Runs kolvar with these arguments and no display or SDL driver in its environment.
Outcome Kolvar(const std::string& args) {
    // The variables are unset so the run finds no display even on a desktop. Standard error joins
    // standard output, so one string holds all that the tests search and count.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "KOLVAR_QUIET_LOG=1 " KOLVAR_KOLVAR_EXE " " +
        args + " 2>&1";
    return KolvarTest::RunCommand(command);
}

// Needs four bytes from at on. The cast keeps a byte of 0x80 or more from being sign-extended over
// the higher bytes: 00 00 07 80 gives 7 * 256 + 128 = 1920.
uint32_t BigEndian(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

class Application : public ::testing::Test {
  protected:
    Application() {
        dir = KolvarTest::CaseFolder("kolvar-app-");
        // Leftovers from an earlier run would upset the count of files in the folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Application() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Application, AScreenshotIsAWholePngOfTheReferenceScreenWithoutAnyDisplay) {
    const std::string shot = (dir / "shot.png").string();
    const Outcome run = Kolvar("--screenshot " + shot + " --frames 3");
    ASSERT_EQ(run.code, 0) << run.output;
    const std::string png = Files::ReadAll(shot);
    // 33 is the 8-byte signature plus the 25-byte IHDR chunk, 12 an empty IEND chunk; the fixed
    // offsets below rely on this size.
    ASSERT_GT(png.size(), 33u + 12u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // IHDR's data starts at 16, after the signature, a 4-byte length and the 4-byte type: width
    // first, then height.
    EXPECT_EQ(BigEndian(png, 16), 1920u);
    EXPECT_EQ(BigEndian(png, 20), 1080u);
    // The last chunk ends with its type and a 4-byte checksum, so the type starts 8 bytes before
    // the end.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the file is complete";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1)
        << "no temporary file stays behind";
}

TEST_F(Application, AScreenshotThatCannotBeWrittenSaysWhereAndFails) {
    // The parent folder is not created, so opening the output has to fail.
    const std::string shot = (dir / "missing-folder" / "shot.png").string();
    const Outcome run = Kolvar("--screenshot " + shot);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("cannot write " + shot), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(Application, WithoutADisplayItSaysSoInOneLine) {
    const Outcome run = Kolvar("");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

TEST(FrameClockTest, TheMeasuredDeltaIsClampedAndStartsAtOneSixtieth) {
    struct Case {
        double seconds;
        float want;
    };
    // Zero and negative times rise to the minimum, 3.5 drops to the maximum and 0.02 passes
    // unchanged.
    for (const Case& c : {Case{0, FrameClock::kMinDelta}, Case{0.02, 0.02f},
                          Case{3.5, FrameClock::kMaxDelta}, Case{-1, FrameClock::kMinDelta}})
        EXPECT_FLOAT_EQ(FrameClock::Clamp(c.seconds), c.want) << c.seconds;
    FrameClock clock;
    EXPECT_FLOAT_EQ(clock.Tick(), 1.0f / 60.0f);
    // This delta is really measured, so only its range can be checked.
    const float next = clock.Tick();
    EXPECT_GE(next, FrameClock::kMinDelta);
    EXPECT_LE(next, FrameClock::kMaxDelta);
    clock.Restart();
    EXPECT_FLOAT_EQ(clock.Tick(), 1.0f / 60.0f) << "the time away is not played";
}

}  // namespace
