#pragma once
// SdlLog: while it lives, the engine log's echo goes through SDL's log (SDL_LogMessage), which an
// Android app shows in the system log, where standard error goes nowhere. On a desktop SDL's
// log is pointed back at standard error with the engine's own text, so a window run prints
// what a headless one does.

#include <memory>

namespace Platform {

class SdlLog {
  public:
    SdlLog();
    SdlLog(const SdlLog&) = delete;
    SdlLog& operator=(const SdlLog&) = delete;
    ~SdlLog();

  private:
    struct Previous;  // SDL's log output as it was
    std::unique_ptr<Previous> previous_;
};

}  // namespace Platform
