#include "data/JsonHelper.h"

namespace Kolvar {

std::string JsonHelper::Wrap(std::string_view key, std::string_view json) {
    std::string text;
    text.reserve(key.size() + json.size() + 2);
    text += "{";
    text += key;
    text += json;
    text += "}";
    return text;
}

std::string JsonHelper::Detail(const Platform::Json::Error& error, std::string_view json,
                               std::string_view member) {
    using Kind = Platform::Json::Error::Kind;
    if (error.kind() == Kind::Syntax) {
        // The wrapped text's positions are off by the wrapper; the bare text parsed alone
        // fails at the same fault and reports it in the designer's own lines and columns.
        try {
            Platform::Json::Parse(json);
        } catch (const Platform::Json::Error& bare) {
            return bare.reason();
        }
        return error.reason();
    }
    std::string_view path = error.path();
    if (path.starts_with(member)) path.remove_prefix(member.size());
    if (path.empty()) return "top level: " + error.reason();
    return std::string(path) + ": " + error.reason();
}

}  // namespace Kolvar
