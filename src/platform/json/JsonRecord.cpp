#include "platform/json/JsonRecord.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Platform::Json {

Error::Error(Kind kind, std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      kind_(kind),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

namespace detail {

std::string PathText(const PathNode* node) {
    std::vector<const PathNode*> steps;
    for (; node; node = node->parent)
        steps.push_back(node);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if ((*it)->key) {
            if (!out.empty()) out += '.';
            out += (*it)->key;
        } else {
            out += '[';
            out += std::to_string((*it)->index);
            out += ']';
        }
    }
    return out;
}

const char* Describe(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::object:
            return "an object";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::string:
            return "a string";
        case Value::value_t::boolean:
            return "a boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

void ThrowShape(const PathNode* at, const std::string& reason) {
    throw Error(Error::Kind::Shape, PathText(at), reason);
}

void ThrowExpected(const PathNode* at, const char* expected, const Value& got) {
    ThrowShape(at, std::string("expected ") + expected + ", got " + Describe(got));
}

}  // namespace detail

Value Parse(std::string_view text) {
    // The library's reader takes a NUL character for the end of the text and ignores what
    // follows; JSON text holds none (not even inside strings), so one is a syntax error here.
    if (const size_t nul = text.find('\0'); nul != text.npos) {
        const std::string_view before = text.substr(0, nul);
        const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        const size_t lineStart = before.rfind('\n');
        const size_t column = lineStart == before.npos ? nul + 1 : nul - lineStart;
        throw Error(Error::Kind::Syntax, "",
                    "parse error at line " + std::to_string(line) + ", column " +
                        std::to_string(column) +
                        ": syntax error - a NUL character, which JSON text cannot hold");
    }
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // A parse error, or a number too large for its type (out_of_range). Drop the library's
        // "[json.exception.parse_error.101] " tag; keep its line and column.
        std::string reason = e.what();
        if (const size_t tag = reason.find("] ");
            reason.starts_with("[json.") && tag != reason.npos)
            reason.erase(0, tag + 2);
        throw Error(Error::Kind::Syntax, "", reason);
    }
}

std::string Dump(const Value& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::type_error& e) {
        throw Error(Error::Kind::Write, "", e.what());
    }
}

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Cut after the last "::" outside template arguments.
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Platform::Json
