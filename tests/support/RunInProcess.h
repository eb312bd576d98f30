#pragma once
// Runs the application in this process, as `kolvar ARGS` would, with its standard output and
// error caught and the log's echo off.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "main/RunApplication.h"
#include "platform/engine/Log.h"

namespace KolvarTest {

struct Outcome {
    int code = -1;
    std::string out, err;
};

inline Outcome RunKolvar(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    Platform::Log::SetEcho(false);
    Outcome run;
    run.code = Kolvar::RunApplication(args);
    Platform::Log::SetEcho(true);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace KolvarTest
