#pragma once
// Plain records <-> JSON, on nlohmann/json.
//
// A record lists its fields once, in declaration order, by name (JsonFields.h, which a record's
// header includes instead of this one, so that nlohmann/json reaches only the files that read
// or write JSON):
//
//     struct Row {
//         int id = 0;
//         std::string name;
//         static constexpr auto JsonFields() {
//             return Platform::Json::Fields(Platform::Json::Field{"id", &Row::id},
//                                           Platform::Json::Field{"name", &Row::name});
//         }
//     };
//
// Reading fills the fields by key: keys the record does not list are ignored, a listed key
// that is absent leaves its field zero or empty (whatever the record's own defaults), and a
// value of the wrong shape is an error naming where it sits ("[2].listWave[0].x"). Writing
// gives compact JSON with the fields in declaration order and 32-bit floats in their shortest
// form (0.1, not 0.10000000149011612).
//
// Field types: bool, integers (range-checked), float, std::string, std::vector of any of them,
// std::map from std::string to any of them (a JSON object with keys of its own), and records.
// Floats are single precision by design; a double field does not compile.
//
// Sections: the value type and field lists; errors; reading; writing; text.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonFields.h"

namespace Platform::Json {

// ---- The value type and field lists -----------------------------------------------------------

// The JSON value records map to: object keys keep insertion order and floats are 32-bit, so a
// record dumps its fields in declaration order and each float in its shortest form.
using Value = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                   std::int64_t, std::uint64_t, float>;

// ---- Errors -----------------------------------------------------------------------------------

// A text that is not JSON (Syntax), a value of the wrong shape for its field (Shape), or a
// value that cannot be written (Write). what() is "path: reason", or the reason alone.
class Error : public std::runtime_error {
  public:
    enum class Kind { Syntax, Shape, Write };

    Error(Kind kind, std::string path, std::string reason);

    // What went wrong.
    Kind kind() const { return kind_; }
    // Where, as a key and index path ("list[2].listWave[0].x"); empty for the whole text.
    const std::string& path() const { return path_; }
    // Why, without the path ("expected a number, got a string").
    const std::string& reason() const { return reason_; }

  private:
    Kind kind_;
    std::string path_, reason_;
};

namespace detail {

// One step of the path to the value being read; built on the stack, turned into text only
// when reading fails.
struct PathNode {
    const PathNode* parent = nullptr;
    const char* key = nullptr;  // a field name, or nullptr for an array index
    size_t index = 0;
};

std::string PathText(const PathNode* node);
// "a string", "a number", "an array", ... for messages.
const char* Describe(const Value& v);
[[noreturn]] void ThrowShape(const PathNode* at, const std::string& reason);
[[noreturn]] void ThrowExpected(const PathNode* at, const char* expected, const Value& got);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class E, class C, class A>
struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {};

template <class T>
void Read(const Value& v, T& out, const PathNode* at);

template <std::integral T>
void ReadInteger(const Value& v, T& out, const PathNode* at) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max()))
            ThrowShape(at, std::to_string(u) + " is out of range for this field");
        out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<std::int64_t>(Limits::min()) ||
                i > static_cast<std::int64_t>(Limits::max()))
                ThrowShape(at, std::to_string(i) + " is out of range for this field");
        } else if (i < 0) {
            ThrowShape(at, std::to_string(i) + " is out of range for this field");
        }
        out = static_cast<T>(i);
    } else if (v.is_number_float()) {
        // A whole number written with a point (3.0) is accepted; a fraction is not.
        // The range is [-2^digits, 2^digits) (from 0 when unsigned), both bounds exact doubles.
        const double d = v.get<float>();
        const double bound = std::ldexp(1.0, Limits::digits);
        const double low = std::is_signed_v<T> ? -bound : 0.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= bound)
            ThrowShape(at, "expected a whole number, got " + v.dump());
        out = static_cast<T>(d);
    } else {
        ThrowExpected(at, "a whole number", v);
    }
}

template <Record T>
void ReadRecord(const Value& v, T& out, const PathNode* at) {
    if (!v.is_object()) ThrowExpected(at, "an object", v);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto& member = out.*(field.member);
                    const auto it = v.find(field.name);
                    if (it == v.end()) {
                        member = std::remove_reference_t<decltype(member)>{};
                    } else {
                        const PathNode node{at, field.name, 0};
                        Read(*it, member, &node);
                    }
                }(),
                ...);
        },
        T::JsonFields());
}

template <class T>
void Read(const Value& v, T& out, const PathNode* at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) ThrowExpected(at, "true or false", v);
        out = v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(v, out, at);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!v.is_number()) ThrowExpected(at, "a number", v);
        out = v.get<float>();
        if (!std::isfinite(out)) ThrowShape(at, "the number is too large for a 32-bit float");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) ThrowExpected(at, "a string", v);
        out = v.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) ThrowExpected(at, "an array", v);
        // Element by element, so that std::vector<bool> works too.
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const PathNode node{at, nullptr, i};
            typename T::value_type element{};
            Read(v[i], element, &node);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsTextMap<T>::value) {
        if (!v.is_object()) ThrowExpected(at, "an object", v);
        out.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const PathNode node{at, it.key().c_str(), 0};
            typename T::mapped_type element{};
            Read(it.value(), element, &node);
            out.insert_or_assign(it.key(), std::move(element));
        }
    } else if constexpr (Record<T>) {
        ReadRecord(v, out, at);
    } else {
        static_assert(!std::is_floating_point_v<T>,
                      "record floats are 32-bit: declare the field as float");
        static_assert(std::is_floating_point_v<T>,
                      "unsupported field type: use bool, an integer, float, std::string, "
                      "std::vector, std::map from std::string or a record with JsonFields()");
    }
}

template <class T>
Value Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return Value(static_cast<std::int64_t>(value));
        else
            return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(value);
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : value)
            array.push_back(Write(element));
        return array;
    } else if constexpr (IsTextMap<T>::value) {
        Value object = Value::object();
        for (const auto& [key, element] : value)
            object[key] = Write(element);
        return object;
    } else if constexpr (Record<T>) {
        Value object = Value::object();
        std::apply(
            [&](const auto&... field) {
                ((object[field.name] = Write(value.*(field.member))), ...);
            },
            T::JsonFields());
        return object;
    } else {
        static_assert(!std::is_floating_point_v<T>,
                      "record floats are 32-bit: declare the field as float");
        static_assert(std::is_floating_point_v<T>, "unsupported field type");
    }
}

}  // namespace detail

// ---- Reading ----------------------------------------------------------------------------------

// Fills a T from a JSON value; throws Error (Shape) naming the first value of the wrong shape.
template <class T>
T FromValue(const Value& value) {
    T out{};
    detail::Read(value, out, nullptr);
    return out;
}

// ---- Writing ----------------------------------------------------------------------------------

// The JSON value of a T: objects with their fields in declaration order.
template <class T>
Value ToValue(const T& value) {
    return detail::Write(value);
}

// ---- Text -------------------------------------------------------------------------------------

// Parses JSON text; throws Error (Syntax) whose reason is the parser's own message with line
// and column ("parse error at line 1, column 9: syntax error while parsing value - ..."), or
// names a number too large for its type ("number overflow parsing '1e39'"). A NUL character
// anywhere is a syntax error too, not the end of the text, and so are arrays and objects nested
// more than kMaxDepth deep (the value's copies and writers recurse). Takes time in proportion
// to the text, however many keys an object has.
inline constexpr size_t kMaxDepth = 512;
Value Parse(std::string_view text);
// Empties value from its leaves up, freeing everything it held without allocating (the
// library's own destruction of a large array or object allocates a list of its members,
// which ends the program when memory has run out). For values Parse made (nested at most
// kMaxDepth deep); readers call it on their value when they are done, and when an allocation
// failed.
void Dismantle(Value& value) noexcept;
// Compact JSON text of a value: no spaces or line breaks; throws Error (Write) for a string
// that is not UTF-8.
std::string Dump(const Value& value);

// Reads a T from JSON text; throws Error.
template <class T>
T FromText(std::string_view text) {
    return FromValue<T>(Parse(text));
}
// Compact JSON text of a T, fields in declaration order; throws Error.
template <class T>
std::string ToText(const T& value) {
    return Dump(ToValue(value));
}

}  // namespace Platform::Json
