/*
 * Puts parsed text under the one member the typed reader expects, and takes that member's name off
 * error paths.
 */
#include "data/JsonHelper.h"

namespace Kolvar {

Platform::Json::Value JsonHelper::Wrap(const char* member, std::string_view json) {
    Platform::Json::Value wrapper = Platform::Json::Value::object();
    wrapper[member] = Platform::Json::Parse(json);
    return wrapper;
}

std::string JsonHelper::Detail(const Platform::Json::Error& error, std::string_view member) {
    if (error.kind() == Platform::Json::Error::Kind::Syntax) return error.reason();
    std::string_view path = error.path();
    if (path.starts_with(member)) path.remove_prefix(member.size());
    // Nothing is left when the list value itself is wrong, such as an object in place of the
    // array.
    if (path.empty()) return "top level: " + error.reason();
    return std::string(path) + ": " + error.reason();
}

}  // namespace Kolvar
