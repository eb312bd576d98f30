#pragma once
// The field readers of the skeleton file reader: a value's place in the file for error messages,
// and typed reads of an object's keys that fail with that place (SkeletonFormatError).

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/ui/Color.h"

namespace Platform::SkeletonJsonFields {

using Json = nlohmann::ordered_json;

// Where in the file a value is, for error messages ("skins.default.body.torso"). A place is a
// link to the place it lies in and its own key or index; the text is made only for a fault, so
// reading a file makes no strings for places. A place must not outlive the one it lies in (or the
// key text it names), which holds for places made on the way down into the file.
class Place {
  public:
    Place(const std::string& file, std::string_view key) : file_(file), key_(key) {}
    Place Key(std::string_view key) const { return {file_, Outer(), key, kNoIndex}; }
    Place Index(size_t i) const { return {file_, Outer(), {}, i}; }
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& what) const;

  private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    Place(const std::string& file, const Place* outer, std::string_view key, size_t index)
        : file_(file), outer_(outer), key_(key), index_(index) {}
    // The file's root adds nothing to a path, so a place in it needs no link to it (and a root
    // made for one expression may go).
    const Place* Outer() const {
        return outer_ == nullptr && key_.empty() && index_ == kNoIndex ? nullptr : this;
    }

    const std::string& file_;
    const Place* outer_ = nullptr;
    std::string_view key_;
    size_t index_ = kNoIndex;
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
