#include "platform/skeleton/SkeletonJsonFields.h"

#include <cctype>
#include <cmath>

namespace Platform::SkeletonJsonFields {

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
    if (!it->is_number()) at.Key(key).Fail("must be a number");
    const float v = it->get<float>();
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
    std::string s = Text(obj, key, "", at);
    if (s.empty()) at.Key(key).Fail("must not be empty");
    return s;
}

// "rrggbb" or "rrggbbaa".
Color ParseColor(const std::string& hex, const Place& at) {
    if (hex.size() != 6 && hex.size() != 8) at.Fail("a colour is \"rrggbb\" or \"rrggbbaa\"");
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const std::string pair = hex.substr(2 * i, 2);
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            at.Fail("\"" + hex + "\" is not a hexadecimal colour");
        v[i] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
    }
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
