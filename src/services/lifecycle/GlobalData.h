#pragma once
// GlobalData: the single object offering reward and event-logging calls, which have no effect in
// this game (hooks for an advertising or analytics service).

#include <functional>
#include <memory>
#include <string>

namespace Kolvar {

class GlobalData {
  public:
    // The single GlobalData, made at first use.
    static GlobalData& Instance();
    // Whether a reward can be shown: always true.
    static bool HasReward() { return true; }
    // Does nothing; act is not run.
    static void ShowReward(const std::string& name, const std::function<void()>& act);
    // Does nothing.
    static void LogEvent(const std::string& name, float value);
    // Does nothing.
    static void LogEvent(const std::string& name, const std::string& value);

  private:
    GlobalData() = default;
    static inline std::unique_ptr<GlobalData> instance;
};

}  // namespace Kolvar
