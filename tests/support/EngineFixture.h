#pragma once
// A headless engine for a test case: a scene to build objects in, a fixed step, injected
// pointer input, and the log entries written while the case runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/lifecycle/ManagerGame.h"

namespace KolvarTest {

struct LogEntry {
    std::string message, detail;
    Platform::LogType type;
};

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() : backend(engine) {
        Platform::Log::SetEcho(false);
        token_ = Platform::Log::Subscribe(
            [this](const std::string& m, const std::string& d, Platform::LogType t) {
                logs.push_back({m, d, t});
            });
        Kolvar::ManagerGame::TIME_SCALE = 1;
    }
    ~EngineFixture() override {
        Platform::Log::Unsubscribe(token_);
        Platform::Log::SetEcho(true);
    }

    Platform::Scene& scene() { return engine.scene(); }
    Platform::GameObject* Make(const std::string& name, Platform::GameObject* parent = nullptr) {
        return parent ? parent->CreateChild(name) : scene().CreateObject(name);
    }
    void Step(int frames = 1) { backend.Run(frames); }
    // The latest entry of a level (an empty one when there is none).
    LogEntry LastLog(Platform::LogType type) const {
        for (auto it = logs.rbegin(); it != logs.rend(); ++it)
            if (it->type == type) return *it;
        return {"", "", type};
    }
    int CountLogs(Platform::LogType type) const {
        int n = 0;
        for (auto& e : logs)
            n += e.type == type;
        return n;
    }

    // Declared before the engine so that components may write to it until the scene is gone.
    std::vector<std::string> events;
    Platform::Engine engine;
    Platform::HeadlessBackend backend;
    std::vector<LogEntry> logs;

  private:
    int token_ = 0;
};

}  // namespace KolvarTest
