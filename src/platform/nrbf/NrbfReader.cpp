/*
 * Turns the bytes of a binary object stream into a tree of NrbfObject in two passes, because a
 * reference may name an object that comes later. The first pass checks the header, then reads the
 * records in order into flat string and object tables, with ids kept in one map. The second starts
 * at the header's root id, resolves references through that map and moves down the tree, copying
 * names and values. Both passes share the state of one StreamReader, so header, records and root
 * must run in that order, once per reader. A failed check throws NrbfError and no partial graph is
 * returned.
 */
#include "platform/nrbf/NrbfReader.h"

#include <bit>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfRecord.h"

namespace Platform {
namespace {

using namespace NrbfRecord;

// The format's name of a record type, for errors ("" when the format has no such record).
const char* RecordName(uint8_t type) {
    // The position in this table is the record type number, so an entry may not be moved or
    // dropped; the blank ones keep the later names at their numbers.
    static const char* const names[] = {"SerializationHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString",
                                        "",
                                        "",
                                        "",
                                        "MethodCall",
                                        "MethodReturn"};
    return type < std::size(names) ? names[type] : "";
}

// Type 7 gives "record type 7 (BinaryArray)", while 23 lies past the table and gives "unknown
// record type 23".
std::string DescribeRecord(uint8_t type) {
    std::string name = RecordName(type);
    return name.empty() ? "unknown record type " + std::to_string(type)
                        : "record type " + std::to_string(type) + " (" + name + ")";
}

// True when s is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        // The cast to unsigned matters: with a signed char, bytes from 0x80 up would be negative
        // and pass the ASCII test below.
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte at i needs extra more bytes after it. With 3 bytes left and extra 3 the
        // sequence is cut short, so equality fails too.
        if (s.size() - i <= static_cast<size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC, cp starts at 2, becomes 0x82 and
            // ends as 0x20AC.
            cp = cp << 6 | (d & 0x3F);
        }
        // The smallest code point that needs each sequence length, indexed by extra. C0 80 decodes
        // to 0, which is below 0x80, so it is refused as overlong.
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// --- The stream as read, before references are resolved ---

struct StringIndex {
    // The wrapper structs keep the alternatives of RawValue apart: a bare uint32_t could not tell
    // a string index from an object index, nor a bare int32_t a reference from an Int32 value.
    uint32_t index;
};
struct ObjectIndex {
    uint32_t index;
};
struct Reference {
    int32_t id;
};
using RawValue = std::variant<std::monostate, bool, int32_t, float, NrbfDateTime, StringIndex,
                              ObjectIndex, Reference>;

// A member as read. Its type is settled from the class record before its value is read, and a
// Reference may stay in value until the graph is built.
struct RawMember {
    std::string name;
    NrbfType type = NrbfType::Int32;
    std::string className;     // Object members: the declared class
    int32_t classLibrary = 0;  // and its library id
    RawValue value;
};

// An object as read, held in objects_ and named by its index there. The id is kept for error
// messages.
struct RawObject {
    int32_t id = 0;
    std::string className;
    int32_t library = 0;
    std::vector<RawMember> members;
    bool built = false;  // taken into the graph (each object has one owner)
};

// Strings and objects draw their ids from one space, so the flag tells which table the index
// belongs to.
struct IdEntry {
    bool isString;
    uint32_t index;
};

// Holds the read position, the tables and the running totals for a single stream. It keeps a view
// of the bytes and a reference to the limits, so both must outlive it.
class StreamReader {
  public:
    StreamReader(std::string_view in, const NrbfLimits& limits) : in_(in), limits_(limits) {}

    NrbfObject Run() {
        Header();
        Records();
        return Root();
    }

  private:
    // --- Bytes ---
    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        throw NrbfError(what + " at byte " + std::to_string(at));
    }
    size_t Left() const { return in_.size() - pos_; }
    // Checks before anything is consumed, so pos_ never passes the end and the subtraction in Left
    // cannot wrap.
    void Need(size_t n, const char* what) const {
        if (Left() < n) Fail(std::string("the stream ends inside ") + what, pos_);
    }
    uint8_t Byte(const char* what) {
        Need(1, what);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint8_t Peek(const char* what) const {
        Need(1, what);
        return static_cast<uint8_t>(in_[pos_]);
    }
    // Reads little-endian, lowest byte first: 2A 01 00 00 gives 0x12A, which is 298. The caller
    // passes at most 8 bytes, the width of the result.
    uint64_t Unsigned(int bytes, const char* what) {
        Need(static_cast<size_t>(bytes), what);
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint64_t(static_cast<uint8_t>(in_[pos_ + i])) << (8 * i);
        pos_ += static_cast<size_t>(bytes);
        return v;
    }
    int32_t I32(const char* what) {
        // The value goes through uint32_t so that the bit pattern becomes the signed number: FF FF
        // FF FF reads as -1.
        return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4, what)));
    }
    // A length-prefixed UTF-8 string.
    std::string String(const char* what) {
        const size_t at = pos_;
        uint32_t length = 0;
        // The length comes seven bits at a time, lowest group first, and a set top bit means
        // another byte follows. AC 02 gives 0x2C + (2 << 7) = 300.
        for (int i = 0;; ++i) {
            const uint8_t b = Byte(what);
            // The fifth byte is shifted by 28, so only its low three bits fit in a 31-bit length.
            // The test also refuses a set top bit, which ends the loop after five bytes at the
            // latest.
            if (i == 4 && b > 0x07)
                Fail(std::string("the length of ") + what + " is too large", at);
            length |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Must come before the copy, since substr would quietly shorten a length that runs past
        // the end.
        if (length > Left())
            Fail(std::string("the stream ends inside ") + what + " (" + std::to_string(length) +
                     " bytes announced, " + std::to_string(Left()) + " left)",
                 at);
        std::string s(in_.substr(pos_, length));
        // pos_ still stands at the first byte of the text here, so the error points there and not
        // past it.
        if (!IsUtf8(s)) Fail(std::string(what) + " is not UTF-8 text", pos_);
        pos_ += length;
        return s;
    }

    // --- Records ---
    void Header() {
        const size_t at = pos_;
        if (Byte("the header") != kSerializationHeader)
            Fail("the stream does not start with a serialization header", at);
        // Only remembered for now; Root looks it up once all the records are read.
        rootId_ = I32("the header");
        I32("the header");  // the header id is not used by object graphs
        const int32_t major = I32("the header");
        const int32_t minor = I32("the header");
        if (major != kMajorVersion || minor != kMinorVersion)
            Fail(
                "unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                at);
    }

    // Top-level records up to the message end; what follows it is not read.
    void Records() {
        // Ends at the message end or by an error: each turn consumes at least the type byte, and
        // running out of bytes fails in Byte.
        for (;;) {
            const size_t at = pos_;
            const uint8_t type = Byte("a record type");
            switch (type) {
                case kMessageEnd:
                    return;
                case kBinaryLibrary:
                    Library();
                    break;
                case kClassWithMembersAndTypes:
                    // An object at the top level starts at depth 0, even if a reference later
                    // places it deep inside another. Build therefore counts depth anew.
                    Class(0);
                    break;
                case kBinaryObjectString:
                    StringRecord();
                    break;
                default:
                    Fail(DescribeRecord(type) + " where a top-level record belongs", at);
            }
        }
    }

    // Called before a record's contents are stored. Exactly maxRecords records pass and the next
    // one fails. Nulls and references are not counted here; as member values they are bounded by
    // the member total.
    void CountRecord(size_t at) {
        if (++records_ > limits_.maxRecords)
            Fail("the stream holds more than " + std::to_string(limits_.maxRecords) + " records",
                 at);
    }

    void Library() {
        const size_t at = pos_;
        CountRecord(at);
        const int32_t id = I32("a library record");
        std::string name = String("a library name");
        // emplace leaves an existing entry alone and reports false, so a second definition is an
        // error instead of silently renaming the library of earlier classes.
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " is defined twice", at);
    }

    // Every library id kept in a member or object passes through here first, which is why the
    // second pass can use libraries_.at without a check of its own.
    void CheckLibrary(int32_t id, size_t at) const {
        if (!libraries_.count(id))
            Fail("library id " + std::to_string(id) + " is used before its library record", at);
    }

    void RegisterId(int32_t id, IdEntry entry, size_t at) {
        if (!ids_.emplace(id, entry).second)
            Fail("object id " + std::to_string(id) + " is defined twice", at);
    }

    // Returns the index for a string that stands as a member value. At the top level the result is
    // dropped, and the string can then be reached only through its id.
    uint32_t StringRecord() {
        const size_t at = pos_;
        CountRecord(at);
        const int32_t id = I32("a string record");
        strings_.push_back(String("a string value"));
        const auto index = static_cast<uint32_t>(strings_.size() - 1);
        RegisterId(id, {true, index}, at);
        return index;
    }

    // A class record with its member values; nested class records are read in place.
    uint32_t Class(int depth) {
        const size_t at = pos_;
        // The check stands before the recursion, so nested records cannot exhaust the stack. With
        // maxDepth 32, an object at depth 32 is read and one at depth 33 fails.
        if (depth > limits_.maxDepth)
            Fail("objects are nested more than " + std::to_string(limits_.maxDepth) + " deep", at);
        CountRecord(at);
        // Filled as a local, because nested Class calls append to objects_ and may move its
        // elements; a reference into the vector would then dangle.
        RawObject object;
        object.id = I32("a class record");
        object.className = String("a class name");
        // The order is fixed by the format: names and types of all members, then the library id,
        // then the values.
        ClassMembers(object);
        object.library = I32("a class record");
        // I32 has just moved past the id, so going back 4 bytes gives the place where it began.
        CheckLibrary(object.library, pos_ - 4);
        // The index is taken before nested records are read, so it stays this object's.
        objects_.emplace_back();
        const auto index = static_cast<uint32_t>(objects_.size() - 1);
        // The id is taken before the values are read, so a nested record that reuses it is
        // refused.
        RegisterId(object.id, {false, index}, at);
        for (auto& m : object.members)
            m.value = MemberValue(object, m, depth);
        // Fills the slot reserved above, which stayed empty while the nested records took the
        // later indexes.
        objects_[index] = std::move(object);
        return index;
    }

    // Member names, binary types and their additional information.
    void ClassMembers(RawObject& object) {
        const size_t at = pos_;
        const int32_t count = I32("a member count");
        if (count < 0 || count > limits_.maxMembers)
            Fail("member count " + std::to_string(count) + " of " + object.className +
                     " is impossible",
                 at);
        // Each member needs at least a name length and a type byte.
        if (static_cast<size_t>(count) > Left() / 2)
            Fail("the stream ends inside the members of " + object.className + " (" +
                     std::to_string(count) + " announced, " + std::to_string(Left()) +
                     " bytes left)",
                 at);
        membersTotal_ += static_cast<size_t>(count);
        if (membersTotal_ > limits_.maxMembersTotal)
            Fail("the stream holds more than " + std::to_string(limits_.maxMembersTotal) +
                     " members",
                 at);
        object.members.resize(static_cast<size_t>(count));
        std::set<std::string, std::less<>> seen;
        for (auto& m : object.members) {
            const size_t nameAt = pos_;
            m.name = String("a member name");
            // Duplicates must be caught here, since NrbfObject::Add would report them as
            // std::invalid_argument and not as NrbfError.
            if (!seen.insert(m.name).second)
                Fail("member \"" + m.name + "\" of " + object.className + " is named twice",
                     nameAt);
        }
        // All the type bytes stand together, followed by the extra information of the members that
        // have any, so two passes are needed. For an Int32, a String and a Single, that is 0 1 0
        // and then 8 11.
        std::vector<uint8_t> binaryTypes(object.members.size());
        for (auto& t : binaryTypes)
            t = Byte("the member types");
        for (size_t i = 0; i < object.members.size(); ++i)
            TypeInfo(object, object.members[i], binaryTypes[i]);
    }

    // Reads what follows a type byte: a primitive code, nothing for a string, or a class name and
    // library id. Consuming the wrong amount would shift everything read after it.
    void TypeInfo(const RawObject& object, RawMember& m, uint8_t binaryType) {
        const size_t at = pos_;
        const std::string where = "member \"" + m.name + "\" of " + object.className;
        switch (binaryType) {
            case kPrimitive: {
                const uint8_t p = Byte("a primitive type");
                switch (p) {
                    case kBoolean:
                        m.type = NrbfType::Boolean;
                        break;
                    case kInt32:
                        m.type = NrbfType::Int32;
                        break;
                    case kSingle:
                        m.type = NrbfType::Single;
                        break;
                    case kDateTime:
                        m.type = NrbfType::DateTime;
                        break;
                    default:
                        Fail(where + " has primitive type " + std::to_string(p) +
                                 ", which is not read (only Boolean, Int32, Single, DateTime)",
                             at);
                }
                break;
            }
            case kString:
                m.type = NrbfType::String;
                break;
            case kClass:
                m.type = NrbfType::Object;
                m.className = String("a member class name");
                m.classLibrary = I32("a member class library");
                CheckLibrary(m.classLibrary, pos_ - 4);
                break;
            default:
                // kPrimitiveArray, 7, is the highest code named, so 5 is reported as not read and
                // 8 as unknown.
                Fail(where + " has binary type " + std::to_string(binaryType) +
                         (binaryType <= kPrimitiveArray ? ", which is not read"
                                                        : ", which is unknown"),
                     at);
        }
    }

    // Reads one value as the declared type demands. Primitives stand bare, without a record type
    // byte, while strings and objects begin with one.
    RawValue MemberValue(const RawObject& owner, const RawMember& m, int depth) {
        const std::string where = "member \"" + m.name + "\" of " + owner.className;
        switch (m.type) {
            case NrbfType::Boolean: {
                const size_t at = pos_;
                const uint8_t b = Byte("a Boolean value");
                if (b > 1) Fail(where + " holds " + std::to_string(b) + ", not a Boolean", at);
                return b == 1;
            }
            case NrbfType::Int32:
                return I32("an Int32 value");
            case NrbfType::Single:
                // The four bytes are taken over as the float's bits; an ordinary conversion would
                // turn them into a number of that size.
                return std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4, "a Single value")));
            case NrbfType::DateTime: {
                const size_t at = pos_;
                NrbfDateTime d;
                if (!NrbfDateTime::Unpack(Unsigned(8, "a DateTime value"), d))
                    Fail(where + " holds a date past the year 9999", at);
                return d;
            }
            case NrbfType::String:
            case NrbfType::Object:
                break;
        }
        // Library records may stand before any record that is a member value.
        while (Peek("a member value") == kBinaryLibrary) {
            ++pos_;
            Library();
        }
        const size_t at = pos_;
        const uint8_t type = Byte("a member value");
        if (type == kObjectNull) return std::monostate{};
        // Not looked up yet, because the target may come later in the stream.
        if (type == kMemberReference) return Reference{I32("a member reference")};
        if (m.type == NrbfType::String && type == kBinaryObjectString)
            return StringIndex{StringRecord()};
        // Going one level deeper here is what makes the depth limit in Class work.
        if (m.type == NrbfType::Object && type == kClassWithMembersAndTypes)
            return ObjectIndex{Class(depth + 1)};
        Fail(where + " holds " + DescribeRecord(type) + ", not " +
                 (m.type == NrbfType::String ? "a string" : "an object"),
             at);
    }

    // --- The graph ---
    NrbfObject Root() {
        // Only what the root reaches is built. Other records have been read and checked, but are
        // dropped.
        auto it = ids_.find(rootId_);
        if (it == ids_.end())
            throw NrbfError("the stream holds no object with the root id " +
                            std::to_string(rootId_));
        if (it->second.isString)
            throw NrbfError("the root of the stream is a string, not an object");
        return Build(it->second.index, 0);
    }

    NrbfObject Build(uint32_t index, int depth) {
        // This reference stays valid through the recursion because objects_ no longer grows in the
        // second pass.
        RawObject& raw = objects_[index];
        if (raw.built)
            throw NrbfError("object id " + std::to_string(raw.id) +
                            " has two owners or owns itself; the graph is not a tree");
        // The first pass cannot see this depth: objects that all stand at the top level can still
        // form a long chain through references.
        if (depth > limits_.maxDepth)
            throw NrbfError("objects are nested more than " + std::to_string(limits_.maxDepth) +
                            " deep");
        // Set before the members are built, so a cycle is caught. If object 1 has a member that
        // refers to id 1, the inner Build finds the mark and throws instead of recursing forever.
        raw.built = true;
        NrbfObject object(raw.className, libraries_.at(raw.library));
        for (const auto& m : raw.members)
            object.Add(BuildMember(raw, m, depth));
        return object;
    }

    NrbfMember BuildMember(const RawObject& owner, const RawMember& m, int depth) {
        // A copy is enough, as the value is a small number, date or index. The raw member keeps
        // its reference.
        RawValue value = m.value;
        if (const auto* ref = std::get_if<Reference>(&value)) value = Resolve(owner, m, ref->id);
        switch (m.type) {
            case NrbfType::Boolean:
                return NrbfMember::Boolean(m.name, std::get<bool>(value));
            case NrbfType::Int32:
                return NrbfMember::Int32(m.name, std::get<int32_t>(value));
            case NrbfType::Single:
                return NrbfMember::Single(m.name, std::get<float>(value));
            case NrbfType::DateTime:
                return NrbfMember::DateTime(m.name, std::get<NrbfDateTime>(value));
            case NrbfType::String: {
                if (std::holds_alternative<std::monostate>(value))
                    return NrbfMember::String(m.name, std::nullopt);
                const std::string& s = strings_[std::get<StringIndex>(value).index];
                // Counted for each use, before the copy is made, because several members may refer
                // to one string. A string of 1 MiB used by 17 members comes to 17 MiB and passes
                // the default limit of 16.
                stringBytes_ += s.size();
                if (stringBytes_ > limits_.maxStringBytes)
                    throw NrbfError("the strings of the stream come to more than " +
                                    std::to_string(limits_.maxStringBytes) + " bytes");
                return NrbfMember::String(m.name, s);
            }
            case NrbfType::Object:
                if (std::holds_alternative<std::monostate>(value))
                    return NrbfMember::NullObject(m.name, m.className,
                                                  libraries_.at(m.classLibrary));
                return NrbfMember::Object(m.name,
                                          Build(std::get<ObjectIndex>(value).index, depth + 1));
        }
        throw NrbfError("member \"" + m.name + "\" has no type");
    }

    // The string or object a member reference points at.
    RawValue Resolve(const RawObject& owner, const RawMember& m, int32_t id) const {
        const std::string where = "member \"" + m.name + "\" of " + owner.className;
        auto it = ids_.find(id);
        if (it == ids_.end())
            throw NrbfError(where + " refers to object id " + std::to_string(id) +
                            ", which the stream does not hold");
        // Only String and Object members can hold a reference, so a single comparison covers both
        // mismatches: a string where an object belongs and the reverse.
        if (it->second.isString != (m.type == NrbfType::String))
            throw NrbfError(where + " refers to " +
                            (it->second.isString ? "a string" : "an object") + ", not " +
                            (m.type == NrbfType::String ? "a string" : "an object"));
        if (it->second.isString) return StringIndex{it->second.index};
        return ObjectIndex{it->second.index};
    }

    std::string_view in_;
    const NrbfLimits& limits_;
    size_t pos_ = 0;
    int32_t rootId_ = 0;
    // Running totals for the whole stream. The first two grow while records are read, stringBytes_
    // only while the graph is built.
    size_t records_ = 0, membersTotal_ = 0, stringBytes_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, IdEntry> ids_;
    // Both tables are addressed by index, not by pointer, since they grow while records are still
    // being read.
    std::vector<std::string> strings_;
    std::vector<RawObject> objects_;
};

}  // namespace

NrbfObject NrbfReader::Read(std::string_view bytes, const NrbfLimits& limits) {
    // A new reader for each call, so no ids or totals carry over from one stream to the next.
    return StreamReader(bytes, limits).Run();
}

NrbfObject NrbfReader::ReadAs(std::string_view bytes, std::string_view className,
                              const NrbfLimits& limits) {
    NrbfObject root = Read(bytes, limits);
    // Compared after the whole graph is built, so a damaged stream reports its own error before
    // any class mismatch. The comparison is exact, including case.
    if (root.className() != className)
        throw NrbfError("the stream holds a " + root.className() + ", not a " +
                        std::string(className));
    return root;
}

}  // namespace Platform
