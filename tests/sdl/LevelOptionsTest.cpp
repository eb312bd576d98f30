// The window and the screenshot play the level file and level they are given, as the headless
// battle does: --level-file alone plays the player's level of that file, with --level the level
// chosen. A file whose chosen level names a kind the roster lacks shows which file and level was
// played: the battle refuses that level by its number.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sdl/SdlTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string err;
};

class LevelOptions : public testing::Test {
  protected:
    LevelOptions() {
        dir = fs::temp_directory_path() / ("kolvar-level-options-" + std::to_string(getpid()));
        fs::create_directories(dir / "data");
        // Level 1 holds a kind the roster lacks; level 2 another one.
        std::ofstream(dir / "levels.json")
            << R"([{"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":4201,"timeAppear":1}]}]},)"
            << R"({"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":4202,"timeAppear":1}]}]}])";
    }
    ~LevelOptions() override { fs::remove_all(dir); }

    Result Kolvar(const std::string& args) {
        const std::string err = (dir / "stderr").string();
        const std::string command = "SDL_VIDEODRIVER=" + KolvarTest::WindowTestDriver() +
                                    " SDL_AUDIODRIVER=dummy KOLVAR_DATA_DIR='" +
                                    (dir / "data").string() + "' '" KOLVAR_KOLVAR_EXE "' " + args +
                                    " >/dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    fs::path dir;
};

TEST_F(LevelOptions, TheWindowAndTheScreenshotPlayTheGivenFileAndLevel) {
    const std::string file = (dir / "levels.json").string();
    const std::string shot = "--screenshot '" + (dir / "shot.png").string() + "' --frames 3";
    struct Case {
        std::string args;
        const char* refusal;
    };
    const Case cases[] = {
        {shot + " --level-file '" + file + "'", "level 1, wave 1, entry 1: unit id 4201"},
        {shot + " --level-file '" + file + "' --level 1", "level 2, wave 1, entry 1: unit id 4202"},
        {"--frames 3 --level-file '" + file + "'", "level 1, wave 1, entry 1: unit id 4201"},
        {"--frames 3 --level-file '" + file + "' --level 1",
         "level 2, wave 1, entry 1: unit id 4202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Kolvar(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("the level file " + file + ": " + c.refusal), std::string::npos)
            << r.err;
    }
}

}  // namespace
