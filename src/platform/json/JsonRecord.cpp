#include "platform/json/JsonRecord.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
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

namespace {

// "parse error at line L, column C: syntax error - why", the library's own form, for the
// errors found here; the position is that of text[at].
[[noreturn]] void ThrowAt(std::string_view text, size_t at, const std::string& why) {
    const std::string_view before = text.substr(0, at);
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == before.npos ? at + 1 : at - lineStart;
    throw Error(Error::Kind::Syntax, "",
                "parse error at line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ": syntax error - " + why);
}

// Refuses a NUL character (the library's reader takes one for the end of the text and ignores
// what follows; JSON text holds none, not even inside strings) and arrays and objects nested
// deeper than kMaxDepth, before the library sees the text. Strings are skipped, so brackets
// inside them do not count.
void PreScan(std::string_view text) {
    if (const size_t nul = text.find('\0'); nul != text.npos)
        ThrowAt(text, nul, "a NUL character, which JSON text cannot hold");
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // an escaped character, perhaps a quote
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                ThrowAt(
                    text, i,
                    "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

// Builds the value as the library's own reader does (the last of duplicate keys wins, in the
// place of the first), but finds a key among those of its object through a hash index instead
// of the ordered map's linear search, so an object of n keys takes time in n, not n squared.
class TreeBuilder {
  public:
    using Object = Value::object_t;
    using Entries = Object::Container;  // the ordered map's own vector of key-value pairs

    Value Take() { return std::move(root_); }

    bool null() { return Leaf(Value(nullptr)); }
    bool boolean(bool b) { return Leaf(Value(b)); }
    bool number_integer(Value::number_integer_t n) { return Leaf(Value(n)); }
    bool number_unsigned(Value::number_unsigned_t n) { return Leaf(Value(n)); }
    bool number_float(Value::number_float_t n, const Value::string_t& text) {
        if (!std::isfinite(n))
            throw Error(Error::Kind::Syntax, "", "number overflow parsing '" + text + "'");
        return Leaf(Value(n));
    }
    bool string(Value::string_t& s) { return Leaf(Value(std::move(s))); }
    bool binary(Value::binary_t& b) { return Leaf(Value::binary(std::move(b))); }
    bool start_object(std::size_t) {
        open_.push_back({Put(Value::object()), {}});
        return true;
    }
    bool key(Value::string_t& k) {
        Open& object = open_.back();
        auto& entries = static_cast<Entries&>(object.value->get_ref<Object&>());
        if (object.index.empty() && entries.size() >= kLinearKeys) {
            object.index.reserve(entries.size() * 2);
            for (size_t i = 0; i < entries.size(); ++i)
                object.index.emplace(entries[i].first, i);
        }
        size_t at = entries.size();
        if (object.index.empty()) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].first == k) at = i;
        } else if (const auto it = object.index.find(k); it != object.index.end()) {
            at = it->second;
        }
        if (at == entries.size()) {
            if (!object.index.empty()) object.index.emplace(k, at);
            entries.emplace_back(std::move(k), nullptr);
        }
        slot_ = &entries[at].second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back({Put(Value::array()), {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw Error(Error::Kind::Syntax, "", WithoutTag(e.what()));
    }

    // The library's message without its "[json.exception.parse_error.101] " tag, with the
    // bytes it quotes from the text made printable.
    static std::string WithoutTag(std::string reason) {
        if (const size_t tag = reason.find("] ");
            reason.starts_with("[json.") && tag != reason.npos)
            reason.erase(0, tag + 2);
        return Printable(reason);
    }

    // The text with control characters and bytes that are not UTF-8 written as \xNN, so a
    // message never carries raw bytes of a broken file to a terminal or a log.
    static std::string Printable(const std::string& text) {
        static const char* const kHex = "0123456789ABCDEF";
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const size_t n = Utf8Length(text, i);
            const auto c = static_cast<unsigned char>(text[i]);
            if (n > 1 || (n == 1 && c >= 0x20 && c != 0x7F)) {
                out.append(text, i, n);
                i += n;
                continue;
            }
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
        return out;
    }

    // The length of the well-formed UTF-8 character at text[i], or 0 when there is none.
    static size_t Utf8Length(const std::string& text, size_t i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) return 1;
        size_t n = 0;
        unsigned min = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 2;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
            min = 0x10000;
        } else {
            return 0;
        }
        if (i + n > text.size()) return 0;
        unsigned code = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return 0;
            code = (code << 6) | (b & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
        return n;
    }

  private:
    // Objects up to this many keys are searched in order; larger ones get the index.
    static constexpr size_t kLinearKeys = 8;
    struct Open {
        Value* value;
        std::unordered_map<std::string, size_t> index;
    };

    // Puts a value where the text has it: the root, the slot of the key just read, or the end
    // of the open array. A parent grows only after its open child closed, so pointers to open
    // values stay valid.
    Value* Put(Value&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& array = parent.get_ref<Value::array_t&>();
            array.push_back(std::move(v));
            return &array.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool Leaf(Value&& v) {
        Put(std::move(v));
        return true;
    }

    Value root_;
    std::vector<Open> open_;
    Value* slot_ = nullptr;
};

}  // namespace

Value Parse(std::string_view text) {
    PreScan(text);
    TreeBuilder builder;
    try {
        Value::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw Error(Error::Kind::Syntax, "", TreeBuilder::WithoutTag(e.what()));
    } catch (const std::bad_alloc&) {
        Value partial = builder.Take();
        Dismantle(partial);
        throw;
    }
    return builder.Take();
}

void Dismantle(Value& value) noexcept {
    if (value.is_array()) {
        auto& members = value.get_ref<Value::array_t&>();
        for (Value& member : members)
            Dismantle(member);
        members.clear();  // empty members free without allocating
    } else if (value.is_object()) {
        auto& members = static_cast<Value::object_t::Container&>(value.get_ref<Value::object_t&>());
        for (auto& member : members)
            Dismantle(member.second);
        members.clear();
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
