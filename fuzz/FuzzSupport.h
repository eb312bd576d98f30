#pragma once
// What the fuzz targets share: a quiet log (a reader's error lines are expected on bad input and
// would only slow the run), the input as text, and a check that stops the run with a report.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace KolvarFuzz {

// The input bytes as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// True when text is one JSON value, an array, and nothing else.
inline bool IsJsonArray(std::string_view text) {
    try {
        return Platform::Json::Parse(text).is_array();
    } catch (const Platform::Json::Error&) {
        return false;
    }
}

// Turns the log's echo to standard error off; subscribers stay.
inline void QuietLog() {
    Platform::Log::SetEcho(false);
}

// Stops the run with the broken promise named: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Fail(what) unless ok.
inline void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

}  // namespace KolvarFuzz
