#pragma once
// A test that runs the built `kolvar` as a process: each case has a folder of its own in the
// temporary folder (with a data folder inside), and Kolvar(args) runs the executable with the
// log quiet and that data folder, keeping its exit code and both outputs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CaseFolder.h"

namespace KolvarTest {

struct ProcessOutcome {
    int code = -1;  // -1 when it did not exit by itself
    std::string out, err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class KolvarProcessTest : public ::testing::Test {
  protected:
    // prefix names the case's folder: kolvar-<prefix>-<process>-<case>.
    explicit KolvarProcessTest(const std::string& prefix) {
        dir = KolvarTest::CaseFolder("kolvar-" + prefix + "-");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    ~KolvarProcessTest() override { std::filesystem::remove_all(dir); }

    ProcessOutcome Kolvar(const std::vector<std::string>& args) {
        std::string command = "KOLVAR_QUIET_LOG=1 KOLVAR_DATA_DIR='" + (dir / "data").string() +
                              "' '" KOLVAR_KOLVAR_EXE "'";
        for (const auto& a : args)
            command += " '" + a + "'";
        command += " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        ProcessOutcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadWholeFile(dir / "stdout");
        r.err = ReadWholeFile(dir / "stderr");
        return r;
    }

    std::filesystem::path dir;
};

}  // namespace KolvarTest
