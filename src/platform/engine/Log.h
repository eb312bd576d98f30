#pragma once
// The engine's log: levels, subscribers and an echo to standard error.

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogType { Info, Warning, Error, Assertion, Exception };

// Returns the lower-case name of a log level ("error", "exception", ...).
const char* LogTypeName(LogType type);

class Log {
  public:
    // A subscriber receives the message, the second text shown below it (a stack trace or the
    // context the failure happened in) and the level.
    using Subscriber =
        std::function<void(const std::string& message, const std::string& detail, LogType type)>;

    // Adds a subscriber; returns the token that removes it again.
    static int Subscribe(Subscriber subscriber);
    // Removes the subscriber with this token; unknown tokens are ignored.
    static void Unsubscribe(int token);
    // Removes every subscriber (test fixtures start from a quiet log).
    static void UnsubscribeAll();

    // Writes one entry to standard error and to every subscriber.
    static void Write(LogType type, std::string_view message, std::string_view detail = {});
    static void Info(std::string_view message, std::string_view detail = {});
    static void Warning(std::string_view message, std::string_view detail = {});
    static void Error(std::string_view message, std::string_view detail = {});
    static void Assertion(std::string_view message, std::string_view detail = {});
    static void Exception(std::string_view message, std::string_view detail = {});

    // Turns the echo to standard error on or off (on by default; KOLVAR_QUIET_LOG set turns it
    // off). Subscribers receive every entry either way.
    static void SetEcho(bool on);
    // Backend use: where the echo goes instead of standard error (nullptr: standard error).
    // The writer gets the level and the entry's text without a final line break.
    using EchoWriter = void (*)(LogType type, const std::string& text);
    static void SetEchoWriter(EchoWriter writer);
    // The least level the echo shows (Warning by default: warnings and worse; Info: all).
    static void SetEchoLevel(LogType least);
    // True when an entry of this level is echoed to standard error as it is written.
    static bool Echoes(LogType type);
};

}  // namespace Platform
