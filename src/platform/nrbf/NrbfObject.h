#pragma once
// The object model of the binary object stream: an object is a class record (class name, the
// library it belongs to, and members in order), a member a name with a type and a value. Values
// are the primitives bool, 32-bit int, 32-bit float and date, strings (or null), and nested
// objects (or null). Records such as the save file are mapped onto this model and back; the
// typed getters turn a missing member or a wrong type into an NrbfError that names both.
//
// Sections: member types, NrbfMember, NrbfObject.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfDateTime.h"

namespace Platform {

// --- Member types ---

enum class NrbfType { Boolean, Int32, Single, DateTime, String, Object };

// The type's name as the format calls it ("Int32", "Single", "String", "Object", ...).
const char* NrbfTypeName(NrbfType type);

class NrbfObject;

// --- NrbfMember ---

// One named member of an object. Made by the typed factories, so type and value always agree.
class NrbfMember {
  public:
    // A bool member.
    static NrbfMember Boolean(std::string name, bool value);
    // A 32-bit signed int member.
    static NrbfMember Int32(std::string name, int32_t value);
    // A 32-bit float member.
    static NrbfMember Single(std::string name, float value);
    // A date member.
    static NrbfMember DateTime(std::string name, NrbfDateTime value);
    // A string member; nothing stands for null.
    static NrbfMember String(std::string name, std::optional<std::string> value);
    // A member holding a nested object, declared of the object's own class.
    static NrbfMember Object(std::string name, NrbfObject value);
    // A null member declared of a class (of this library).
    static NrbfMember NullObject(std::string name, std::string className, std::string library);

    NrbfMember(const NrbfMember& other);
    NrbfMember(NrbfMember&&) noexcept;
    NrbfMember& operator=(const NrbfMember& other);
    NrbfMember& operator=(NrbfMember&&) noexcept;
    ~NrbfMember();

    const std::string& name() const { return name_; }
    NrbfType type() const { return type_; }
    // The declared class and library of an Object member ("" for other types).
    const std::string& className() const { return className_; }
    const std::string& libraryName() const { return libraryName_; }
    // True for a null string or a null object.
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value; each reads the member of its own type only (see NrbfObject's getters).
    bool AsBoolean() const { return std::get<bool>(value_); }
    int32_t AsInt32() const { return std::get<int32_t>(value_); }
    float AsSingle() const { return std::get<float>(value_); }
    NrbfDateTime AsDateTime() const { return std::get<NrbfDateTime>(value_); }
    // The string, or nothing for null.
    std::optional<std::string> AsString() const;
    // The nested object, or nullptr for null.
    const NrbfObject* AsObject() const;

    // Same name, type, declared class and value (floats compared by their bits).
    bool operator==(const NrbfMember& other) const;

  private:
    using Value = std::variant<std::monostate, bool, int32_t, float, NrbfDateTime, std::string,
                               std::unique_ptr<NrbfObject>>;
    NrbfMember(std::string name, NrbfType type, Value value);

    std::string name_;
    NrbfType type_ = NrbfType::Int32;
    std::string className_, libraryName_;
    Value value_;
};

// --- NrbfObject ---

class NrbfObject {
  public:
    // An object of this class ("Kolvar.SaveData") in this library ("Kolvar").
    NrbfObject(std::string className, std::string libraryName);

    const std::string& className() const { return className_; }
    const std::string& libraryName() const { return libraryName_; }
    const std::vector<NrbfMember>& members() const { return members_; }

    // Appends a member; throws std::invalid_argument when the name is already taken.
    NrbfObject& Add(NrbfMember member);
    // The member of this name, or nullptr.
    const NrbfMember* Find(std::string_view name) const;

    // Typed reads by name. Each throws NrbfError for a missing member or one of another type.
    bool GetBoolean(std::string_view name) const;
    int32_t GetInt32(std::string_view name) const;
    float GetSingle(std::string_view name) const;
    NrbfDateTime GetDateTime(std::string_view name) const;
    // The string, or nothing for null.
    std::optional<std::string> GetString(std::string_view name) const;
    // The nested object of class className (the library is not compared); throws NrbfError
    // when it is null or of another class.
    const NrbfObject& GetObject(std::string_view name, std::string_view className) const;

    bool operator==(const NrbfObject& other) const = default;

  private:
    const NrbfMember& Expect(std::string_view name, NrbfType type) const;

    std::string className_, libraryName_;
    std::vector<NrbfMember> members_;
};

}  // namespace Platform
