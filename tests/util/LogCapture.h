#pragma once
// Collects the error lines written to the engine's log while a test case runs, quietly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace KolvarTest {

class LogCapture : public ::testing::Test {
  protected:
    LogCapture() {
        Platform::Log::SetEcho(false);
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string&, Platform::LogType t) {
                if (t == Platform::LogType::Error) errors.push_back(m);
            });
    }
    ~LogCapture() override {
        Platform::Log::Unsubscribe(token_);
        Platform::Log::SetEcho(true);
    }
    // The errors so far, and forgets them.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> out;
        out.swap(errors);
        return out;
    }

    std::vector<std::string> errors;

  private:
    int token_ = 0;
};

}  // namespace KolvarTest
