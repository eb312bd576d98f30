#pragma once
// Runs a shell command and keeps its exit code and what it printed on standard output (add
// " 2>&1" to the command for standard error too).

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace KolvarTest {

struct CommandOutcome {
    int code = -1;  // -1 when it did not exit by itself
    std::string output;
};

inline CommandOutcome RunCommand(const std::string& command) {
    CommandOutcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace KolvarTest
