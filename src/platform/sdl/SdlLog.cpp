/*
 * Carries the engine log's entries to SDL's log and, except on Android, from there to standard
 * error. The constructor saves SDL's output function before replacing it, then connects the engine
 * log; the destructor disconnects the engine first and restores SDL's output after.
 */
#include "platform/sdl/SdlLog.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/engine/Log.h"

namespace Platform {
namespace {

SDL_LogPriority PriorityOf(LogType type) {
    switch (type) {
        case LogType::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogType::Warning:
            return SDL_LOG_PRIORITY_WARN;
        case LogType::Error:
            return SDL_LOG_PRIORITY_ERROR;
        case LogType::Assertion:
        case LogType::Exception:
            return SDL_LOG_PRIORITY_CRITICAL;
    }
    // Reached only by a value outside the enumerators above.
    return SDL_LOG_PRIORITY_ERROR;
}

void ToSdl(LogType type, const std::string& text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(type), "%s", text.c_str());
}

#ifndef __ANDROID__
// The engine's entries as they are; SDL's own with its priority in front.
void ToStandardError(void*, int category, SDL_LogPriority priority, const char* message) {
    // Indexed by priority; SDL's named priorities start at 1, hence the empty first entry.
    static const char* const kNames[SDL_NUM_LOG_PRIORITIES] = {"",     "VERBOSE", "DEBUG",   "INFO",
                                                               "WARN", "ERROR",   "CRITICAL"};
    if (category == SDL_LOG_CATEGORY_APPLICATION)
        std::fprintf(stderr, "%s\n", message);
    else
        std::fprintf(stderr, "%s: %s\n", kNames[priority], message);
    // Flushed per entry, so the last lines survive a crash even when standard error is redirected
    // and buffered.
    std::fflush(stderr);
}
#endif

}  // namespace

struct SdlLog::Previous {
    SDL_LogOutputFunction output = nullptr;
    void* data = nullptr;
};

SdlLog::SdlLog() : previous_(std::make_unique<Previous>()) {
    SDL_LogGetOutputFunction(&previous_->output, &previous_->data);
#ifndef __ANDROID__
    SDL_LogSetOutputFunction(ToStandardError, nullptr);
#endif
    // Info entries are the engine's too; SDL shows only warnings and worse by default.
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
    Log::SetEchoWriter(ToSdl);
}

SdlLog::~SdlLog() {
    Log::SetEchoWriter(nullptr);
    SDL_LogSetOutputFunction(previous_->output, previous_->data);
}

}  // namespace Platform
