/*
 * Checks and converts single JSON values for the skeleton reader. Each function takes the value's
 * Place, and a value of the wrong kind ends in Place::Fail, which throws, so callers use results
 * without testing them. Optional keys yield a fallback when absent.
 */
#include "platform/skeleton/SkeletonJsonFields.h"

#include <cctype>
#include <cmath>

namespace Platform::SkeletonJsonFields {

// Builds the text from the root inwards by asking the outer place first: key "parent" in index 2
// of "bones" gives "bones", then "bones[2]", then "bones[2].parent".
std::string Place::Path() const {
    std::string path = outer_ ? outer_->Path() : std::string();
    if (index_ != kNoIndex) return path + "[" + std::to_string(index_) + "]";
    if (key_.empty()) return path;
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

void Place::Fail(const std::string& what) const {
    const std::string path = Path();
    throw SkeletonFormatError(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
}

// Hands back its own argument, so a check can wrap a value right where it is used.
const Json& Object(const Json& j, const Place& at) {
    if (!j.is_object()) at.Fail("must be an object");
    return j;
}

const Json& Array(const Json& j, const Place& at) {
    if (!j.is_array()) at.Fail("must be a list");
    return j;
}

float Number(const Json& obj, const char* key, float fallback, const Place& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // Only an absent key gives the fallback; an explicit null fails here, unlike in Text.
    if (!it->is_number()) at.Key(key).Fail("must be a number");
    const float v = it->get<float>();
    // A number such as 1e39 is valid JSON but does not fit a float and would end up as infinity.
    if (!std::isfinite(v)) at.Key(key).Fail("must be a finite number");
    return v;
}

int Integer(const Json& obj, const char* key, int fallback, const Place& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer()) at.Key(key).Fail("must be a whole number");
    return it->get<int>();
}

std::string Text(const Json& obj, const char* key, const std::string& fallback, const Place& at) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) at.Key(key).Fail("must be a text");
    return it->get<std::string>();
}

std::string RequiredText(const Json& obj, const char* key, const Place& at) {
    if (!obj.contains(key)) at.Fail(std::string("needs \"") + key + "\"");
    // A null reads as an empty text and is refused just below.
    std::string s = Text(obj, key, "", at);
    if (s.empty()) at.Key(key).Fail("must not be empty");
    return s;
}

// "rrggbb" or "rrggbbaa".
Color ParseColor(const std::string& hex, const Place& at) {
    if (hex.size() != 6 && hex.size() != 8) at.Fail("a colour is \"rrggbb\" or \"rrggbbaa\"");
    auto digit = [&](char c) -> unsigned {
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
        at.Fail("\"" + hex + "\" is not a hexadecimal colour");
    };
    // Alpha starts at 255, so six digits give an opaque colour: "ff8000" becomes 255, 128, 0, 255,
    // and 128 / 255 is about 0.5.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i)
        v[i] = 16 * digit(hex[2 * i]) + digit(hex[2 * i + 1]);
    return {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

Color ColorOf(const Json& obj, const char* key, const Place& at) {
    if (!obj.contains(key)) return Color::White();
    return ParseColor(Text(obj, key, "", at), at.Key(key));
}

CurveType Curve(const Json& key, const Place& at) {
    const std::string c = Text(key, "curve", "linear", at);
    if (c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    at.Key("curve").Fail("\"" + c + "\" is not a curve (linear or stepped)");
}

float KeyTime(const Json& key, const Place& at) {
    const float t = Number(key, "time", 0, at);
    if (t < 0) at.Key("time").Fail("must not be negative");
    return t;
}

}  // namespace Platform::SkeletonJsonFields
