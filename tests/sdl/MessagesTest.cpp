// Messages that name the real cause: a window that cannot open for lack of file descriptors says
// so instead of "no display found", and a data folder named by KOLVAR_DATA_DIR brings no warning
// about a per-user folder that is not needed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlWindowRunner.h"
#include "support/EngineFixture.h"

namespace {

using Env = KolvarTest::EnvVar;

// What kolvar writes to standard error when started by this shell command.
std::string ErrorText(const std::string& shell) {
    const std::string command = "(" + shell + ") 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    if (pipe) pclose(pipe);
    return text;
}

TEST(Messages, AWindowWithoutFileDescriptorsNamesTheOpenFileLimit) {
    const std::string kolvar =
        "KOLVAR_DATA_DIR=/tmp DISPLAY=:7777 '" KOLVAR_KOLVAR_EXE "' --frames 1";
    const std::string full = ErrorText("ulimit -n 6; " + kolvar);
    EXPECT_EQ(
        full.rfind(
            "kolvar: cannot open a window: the open-file limit of 6 is reached (ulimit -n)\n", 0),
        0u)
        << full;
    const std::string spare = ErrorText("ulimit -n 256; " + kolvar);
    EXPECT_EQ(spare.rfind("kolvar: no display found;", 0), 0u)
        << "with descriptors to spare it is the display: " << spare;
}

class DataFolder : public KolvarTest::EngineFixture {
  protected:
    // No home: SDL finds no per-user folder.
    Env home{"HOME", std::nullopt}, xdg{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(DataFolder, NoPerUserFolderIsMissedWhenKolvarDataDirNamesOne) {
    {
        const Env named("KOLVAR_DATA_DIR", "/tmp");
        EXPECT_TRUE(Platform::SdlWindowRunner::UsePerUserDataFolder());
        EXPECT_EQ(CountLogs(Platform::LogType::Warning), 0);
    }
    const Env unnamed("KOLVAR_DATA_DIR", std::nullopt);
    EXPECT_FALSE(Platform::SdlWindowRunner::UsePerUserDataFolder());
    EXPECT_EQ(LastLog(Platform::LogType::Warning).message,
              "no per-user data folder; saved data goes to a temporary folder");
}

}  // namespace
