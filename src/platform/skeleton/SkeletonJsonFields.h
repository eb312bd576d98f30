#pragma once
// The field readers of the skeleton file reader: a value's place in the file for error messages,
// and typed reads of an object's keys that fail with that place (SkeletonFormatError).

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/ui/Color.h"

namespace Platform::SkeletonJsonFields {

using Json = nlohmann::ordered_json;

// Where in the file a value is, for error messages ("skins.default.body.torso").
class Place {
  public:
    Place(const std::string& file, std::string path) : file_(file), path_(std::move(path)) {}
    Place Key(const std::string& key) const {
        return {file_, path_.empty() ? key : path_ + "." + key};
    }
    Place Index(size_t i) const { return {file_, path_ + "[" + std::to_string(i) + "]"}; }
    [[noreturn]] void Fail(const std::string& what) const {
        throw SkeletonFormatError(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
    }

  private:
    const std::string& file_;
    std::string path_;
};

const Json& Object(const Json& j, const Place& at);
const Json& Array(const Json& j, const Place& at);
float Number(const Json& obj, const char* key, float fallback, const Place& at);
int Integer(const Json& obj, const char* key, int fallback, const Place& at);
std::string Text(const Json& obj, const char* key, const std::string& fallback, const Place& at);
std::string RequiredText(const Json& obj, const char* key, const Place& at);
// "rrggbb" or "rrggbbaa".
Color ParseColor(const std::string& hex, const Place& at);
Color ColorOf(const Json& obj, const char* key, const Place& at);
CurveType Curve(const Json& key, const Place& at);
float KeyTime(const Json& key, const Place& at);

template <class Keys>
void SortByTime(Keys& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace Platform::SkeletonJsonFields
