/*
 * Builds and queries a tree of named, typed members. A member pairs a type tag with a variant
 * value, and a null string or object is the empty variant state under its usual tag. An object
 * member owns its nested object, so copies are deep and comparison goes by content. The typed
 * getters pass through one lookup that checks name and tag before the value is touched, and report
 * a mismatch as NrbfError.
 */
#include "platform/nrbf/NrbfObject.h"

#include <bit>
#include <stdexcept>

#include "platform/nrbf/NrbfError.h"

namespace Platform {

const char* NrbfTypeName(NrbfType type) {
    switch (type) {
        case NrbfType::Boolean:
            return "Boolean";
        case NrbfType::Int32:
            return "Int32";
        case NrbfType::Single:
            return "Single";
        case NrbfType::DateTime:
            return "DateTime";
        case NrbfType::String:
            return "String";
        case NrbfType::Object:
            return "Object";
    }
    // Reached only by a value outside the enumerators listed above.
    return "?";
}

// --- NrbfMember ---

NrbfMember::NrbfMember(std::string name, NrbfType type, Value value)
    : name_(std::move(name)), type_(type), value_(std::move(value)) {}

NrbfMember NrbfMember::Boolean(std::string name, bool value) {
    return {std::move(name), NrbfType::Boolean, value};
}
NrbfMember NrbfMember::Int32(std::string name, int32_t value) {
    return {std::move(name), NrbfType::Int32, value};
}
NrbfMember NrbfMember::Single(std::string name, float value) {
    return {std::move(name), NrbfType::Single, value};
}
NrbfMember NrbfMember::DateTime(std::string name, NrbfDateTime value) {
    return {std::move(name), NrbfType::DateTime, value};
}
NrbfMember NrbfMember::String(std::string name, std::optional<std::string> value) {
    // Null and "" stay distinct: null is stored as monostate, "" as an empty std::string.
    if (!value) return {std::move(name), NrbfType::String, std::monostate{}};
    return {std::move(name), NrbfType::String, std::move(*value)};
}
NrbfMember NrbfMember::Object(std::string name, NrbfObject value) {
    NrbfMember m(std::move(name), NrbfType::Object, std::monostate{});
    // Both names are copied out before value is moved from, since the move may leave them empty.
    m.className_ = value.className();
    m.libraryName_ = value.libraryName();
    m.value_ = std::make_unique<NrbfObject>(std::move(value));
    return m;
}
NrbfMember NrbfMember::NullObject(std::string name, std::string className, std::string library) {
    // A null still carries its class and library names, so nulls of two different classes compare
    // unequal.
    NrbfMember m(std::move(name), NrbfType::Object, std::monostate{});
    m.className_ = std::move(className);
    m.libraryName_ = std::move(library);
    return m;
}

NrbfMember::NrbfMember(const NrbfMember& other)
    : name_(other.name_),
      type_(other.type_),
      className_(other.className_),
      libraryName_(other.libraryName_) {
    // A unique_ptr cannot be copied, so the nested object is cloned, and its own members with it.
    // The pointer is dereferenced unchecked: a null object is held as monostate, not as an empty
    // pointer.
    value_ = std::visit(
        [](const auto& v) -> Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::unique_ptr<NrbfObject>>)
                return std::make_unique<NrbfObject>(*v);
            else
                return v;
        },
        other.value_);
}
NrbfMember::NrbfMember(NrbfMember&&) noexcept = default;
NrbfMember& NrbfMember::operator=(const NrbfMember& other) {
    // The copy is finished before anything here is replaced, so a failed allocation leaves this
    // member unchanged, and other may even lie inside the object this member owns.
    if (this != &other) *this = NrbfMember(other);
    return *this;
}
NrbfMember& NrbfMember::operator=(NrbfMember&&) noexcept = default;
NrbfMember::~NrbfMember() = default;

std::optional<std::string> NrbfMember::AsString() const {
    // Must come first: std::get throws std::bad_variant_access when the variant holds monostate.
    if (IsNull()) return std::nullopt;
    return std::get<std::string>(value_);
}

const NrbfObject* NrbfMember::AsObject() const {
    if (IsNull()) return nullptr;
    return std::get<std::unique_ptr<NrbfObject>>(value_).get();
}

bool NrbfMember::operator==(const NrbfMember& other) const {
    // Equal variant indexes are what let the std::get calls below succeed on other.
    if (name_ != other.name_ || type_ != other.type_ || className_ != other.className_ ||
        libraryName_ != other.libraryName_ || value_.index() != other.value_.index())
        return false;
    // Floats compare by bit pattern: a NaN equals an identical NaN, while 0.0 and -0.0 differ.
    if (const auto* f = std::get_if<float>(&value_))
        return std::bit_cast<uint32_t>(*f) ==
               std::bit_cast<uint32_t>(std::get<float>(other.value_));
    // Compares the nested objects; the plain variant comparison below would compare their
    // addresses.
    if (const auto* o = std::get_if<std::unique_ptr<NrbfObject>>(&value_))
        return **o == *std::get<std::unique_ptr<NrbfObject>>(other.value_);
    return value_ == other.value_;
}

// --- NrbfObject ---

NrbfObject::NrbfObject(std::string className, std::string libraryName)
    : className_(std::move(className)), libraryName_(std::move(libraryName)) {}

NrbfObject& NrbfObject::Add(NrbfMember member) {
    // Keeps names unique, so Find has one possible answer. A duplicate is reported as the caller's
    // mistake, not as NrbfError. Each Add scans the members already present.
    if (Find(member.name()))
        throw std::invalid_argument("member \"" + member.name() + "\" of " + className_ +
                                    " is added twice");
    members_.push_back(std::move(member));
    return *this;
}

// The pointer refers into this object's own storage; do not keep it across an Add, which may move
// the members.
const NrbfMember* NrbfObject::Find(std::string_view name) const {
    for (const auto& m : members_)
        if (m.name() == name) return &m;
    return nullptr;
}

// A null string or object passes, because its tag is still String or Object; callers handle null
// themselves.
const NrbfMember& NrbfObject::Expect(std::string_view name, NrbfType type) const {
    const NrbfMember* m = Find(name);
    if (!m) throw NrbfError(className_ + " has no member \"" + std::string(name) + "\"");
    if (m->type() != type)
        throw NrbfError("member \"" + std::string(name) + "\" of " + className_ + " is " +
                        NrbfTypeName(m->type()) + ", not " + NrbfTypeName(type));
    return *m;
}

bool NrbfObject::GetBoolean(std::string_view name) const {
    return Expect(name, NrbfType::Boolean).AsBoolean();
}
int32_t NrbfObject::GetInt32(std::string_view name) const {
    return Expect(name, NrbfType::Int32).AsInt32();
}
float NrbfObject::GetSingle(std::string_view name) const {
    return Expect(name, NrbfType::Single).AsSingle();
}
NrbfDateTime NrbfObject::GetDateTime(std::string_view name) const {
    return Expect(name, NrbfType::DateTime).AsDateTime();
}
// A null member gives nullopt, but an absent one throws.
std::optional<std::string> NrbfObject::GetString(std::string_view name) const {
    return Expect(name, NrbfType::String).AsString();
}

// Stricter than GetString: null throws too. The class name must match exactly, while the library
// name is not compared. The result stays owned by this object.
const NrbfObject& NrbfObject::GetObject(std::string_view name, std::string_view className) const {
    const NrbfObject* o = Expect(name, NrbfType::Object).AsObject();
    if (!o)
        throw NrbfError("member \"" + std::string(name) + "\" of " + className_ +
                        " is null, not a " + std::string(className));
    if (o->className() != className)
        throw NrbfError("member \"" + std::string(name) + "\" of " + className_ + " is a " +
                        o->className() + ", not a " + std::string(className));
    return *o;
}

}  // namespace Platform
