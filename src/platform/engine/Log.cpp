/*
 * Sends log entries to an echo and to subscribers, keeping the settings and the subscriber list in
 * one LogState reached through State(). Write echoes an entry first, if the echo is on and the
 * level high enough, then calls the subscribers in the order they were added. The level shortcuts
 * go through Write and follow the same rules.
 */
#include "platform/engine/Log.h"

#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextToken = 1;
    // Read once, when the state is first used; later changes of the environment have no effect.
    bool echo = std::getenv("KOLVAR_QUIET_LOG") == nullptr;
    LogType echoLeast = LogType::Warning;
    // Above 0 while Write is calling subscribers, which is how a nested Write recognises itself.
    int dispatchDepth = 0;
    Log::EchoWriter writer = nullptr;
};

LogState& State() {
    // Built on first use, so static initialisers elsewhere can log too.
    static LogState state;
    return state;
}

void Echo(LogType type, std::string_view message, std::string_view detail) {
    std::string text = "[";
    text += LogTypeName(type);
    text += "] ";
    text += message;
    if (!detail.empty()) {
        text += "\n    ";
        text += detail;
    }
    if (const Log::EchoWriter writer = State().writer)
        writer(type, text);
    else
        std::cerr << text << std::endl;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Assertion:
            return "assertion";
        case LogType::Exception:
            return "exception";
    }
    return "unknown";
}

int Log::Subscribe(Subscriber subscriber) {
    auto& s = State();
    s.subscribers.emplace_back(s.nextToken, std::move(subscriber));
    // Tokens run 1, 2, 3 and are not reused, even after UnsubscribeAll.
    return s.nextToken++;
}

void Log::Unsubscribe(int token) {
    auto& subs = State().subscribers;
    std::erase_if(subs, [token](const auto& entry) { return entry.first == token; });
}

void Log::UnsubscribeAll() {
    State().subscribers.clear();
}

void Log::SetEcho(bool on) {
    State().echo = on;
}

void Log::SetEchoWriter(EchoWriter writer) {
    State().writer = writer;
}

bool Log::Echoes(LogType type) {
    const LogState& s = State();
    // Relies on the order of the enumerators: with Warning as the least level, Info is dropped and
    // Error passes.
    return s.echo && type >= s.echoLeast;
}

void Log::SetEchoLevel(LogType least) {
    State().echoLeast = least;
}

void Log::Write(LogType type, std::string_view message, std::string_view detail) {
    auto& s = State();
    const bool echo = s.echo && type >= s.echoLeast;
    if (echo) Echo(type, message, detail);
    // An entry written by a subscriber while it handles another entry goes to stderr only:
    // a subscriber that fails must not be fed its own failure without end.
    if (s.dispatchDepth > 0) {
        // Printed only if the echo above has not shown the entry already.
        if (!echo) std::cerr << "[" << LogTypeName(type) << "] " << message << std::endl;
        return;
    }
    const std::string msg(message), det(detail);
    ++s.dispatchDepth;
    // Walk by index: a subscriber may subscribe or unsubscribe while it runs.
    for (size_t i = 0; i < s.subscribers.size(); ++i) {
        // Calls a copy, because the running subscriber may change the list and so move or remove
        // its own entry.
        auto subscriber = s.subscribers[i].second;
        // A std::exception from one subscriber ends here, so the others still run and the depth
        // drops back.
        try {
            if (subscriber) subscriber(msg, det, type);
        } catch (const std::exception& e) {
            std::cerr << "[error] log subscriber failed: " << e.what() << std::endl;
        }
    }
    --s.dispatchDepth;
}

void Log::Info(std::string_view m, std::string_view d) {
    Write(LogType::Info, m, d);
}
void Log::Warning(std::string_view m, std::string_view d) {
    Write(LogType::Warning, m, d);
}
void Log::Error(std::string_view m, std::string_view d) {
    Write(LogType::Error, m, d);
}
void Log::Assertion(std::string_view m, std::string_view d) {
    Write(LogType::Assertion, m, d);
}
void Log::Exception(std::string_view m, std::string_view d) {
    Write(LogType::Exception, m, d);
}

}  // namespace Platform
