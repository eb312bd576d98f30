/*
 * Builds the stream as one growing string, record by record. The root's class record is written at
 * once, while a nested object leaves only a reference with a fresh id in its owner and waits in a
 * queue that is drained until it is empty. Libraries, strings and references draw their ids from
 * one counter, so the order of writing decides the numbers. Input that cannot be stored throws
 * midway, and the partial string is lost with the writer.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/nrbf/NrbfRecord.h"

namespace Platform {
namespace {

using namespace NrbfRecord;

class StreamWriter {
  public:
    // Good for one call per writer: it moves the buffer out, and the counter and library table are
    // not reset.
    std::string Finish(const NrbfObject& root) {
        WriteHeader();
        WriteClass(root, kRootId);
        // Nested objects follow their owners in the order their references were written.
        while (!pending_.empty()) {
            // Copied out first because the pop destroys the front entry. WriteClass may append to
            // the same queue, which is how deeper levels are reached.
            auto [id, object] = pending_.front();
            pending_.pop_front();
            WriteClass(*object, id);
        }
        Byte(kMessageEnd);
        return std::move(out_);
    }

  private:
    // --- Primitive encodings (little-endian) ---
    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    // A length-prefixed string: its UTF-8 byte count in 7-bit groups, then the bytes.
    void String(const std::string& s) {
        // The limit also keeps the narrowing to 32 bits exact and the prefix at five bytes or
        // fewer.
        if (s.size() > INT32_MAX) throw std::invalid_argument("a string is too long to store");
        uint32_t n = static_cast<uint32_t>(s.size());
        // The lowest seven bits go first, with the high bit set while more groups follow: 300
        // becomes 0xAC, then 0x02. An empty string skips the loop and gets a single zero byte.
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<uint8_t>(n));
        out_ += s;
    }

    // --- Records ---
    void WriteHeader() {
        Byte(kSerializationHeader);
        I32(kRootId);
        I32(kHeaderId);
        I32(kMajorVersion);
        I32(kMinorVersion);
    }

    int32_t NewId() { return nextId_++; }

    // The library's id, writing its library record first when it is new.
    int32_t Library(const std::string& name) {
        if (name.empty()) throw std::invalid_argument("an object needs a library name");
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const int32_t id = NewId();
        libraries_.emplace(name, id);
        Byte(kBinaryLibrary);
        I32(id);
        String(name);
        return id;
    }

    // Writes the members column by column: all names, all type bytes, all type details, then all
    // values. A value carries no name, so every loop must go through the members in the same
    // order.
    void WriteClass(const NrbfObject& object, int32_t id) {
        if (object.className().empty()) throw std::invalid_argument("an object needs a class name");
        // Libraries named in the record come before it.
        const int32_t libraryId = Library(object.libraryName());
        // Registers the library of null members too, since WriteTypeInfo names it whatever the
        // value is. Doing it later would put a library record in the middle of this class record.
        for (const auto& m : object.members())
            if (m.type() == NrbfType::Object) Library(m.libraryName());

        Byte(kClassWithMembersAndTypes);
        I32(id);
        String(object.className());
        I32(static_cast<int32_t>(object.members().size()));
        for (const auto& m : object.members())
            String(m.name());
        for (const auto& m : object.members())
            Byte(BinaryTypeOf(m.type()));
        for (const auto& m : object.members())
            WriteTypeInfo(m);
        I32(libraryId);
        for (const auto& m : object.members())
            WriteValue(m);
    }

    static uint8_t BinaryTypeOf(NrbfType type) {
        switch (type) {
            case NrbfType::String:
                return kString;
            case NrbfType::Object:
                return kClass;
            // Boolean, Int32, Single and DateTime share this byte; WriteTypeInfo then tells them
            // apart.
            default:
                return kPrimitive;
        }
    }

    void WriteTypeInfo(const NrbfMember& m) {
        switch (m.type()) {
            case NrbfType::Boolean:
                Byte(kBoolean);
                break;
            case NrbfType::Int32:
                Byte(kInt32);
                break;
            case NrbfType::Single:
                Byte(kSingle);
                break;
            case NrbfType::DateTime:
                Byte(kDateTime);
                break;
            // The type byte already says everything, so nothing is added.
            case NrbfType::String:
                break;
            case NrbfType::Object:
                if (m.className().empty())
                    throw std::invalid_argument("member \"" + m.name() + "\" needs a class name");
                String(m.className());
                // The lookup cannot miss, because WriteClass has registered the library of each
                // object member beforehand.
                I32(libraries_.at(m.libraryName()));
                break;
        }
    }

    void WriteValue(const NrbfMember& m) {
        switch (m.type()) {
            case NrbfType::Boolean:
                Byte(m.AsBoolean() ? 1 : 0);
                break;
            case NrbfType::Int32:
                I32(m.AsInt32());
                break;
            case NrbfType::Single:
                // The float's bits are stored unchanged: 1.0f is 0x3F800000, written as 00 00 80
                // 3F.
                U32(std::bit_cast<uint32_t>(m.AsSingle()));
                break;
            case NrbfType::DateTime: {
                const NrbfDateTime d = m.AsDateTime();
                if (d.ticks < 0 || d.ticks > NrbfDateTime::kMaxTicks)
                    throw std::invalid_argument("member \"" + m.name() +
                                                "\" holds a date outside the years 1 to 9999");
                U64(d.Pack());
                break;
            }
            case NrbfType::String:
                // A null string uses up no id, whereas an empty one gets an id and a zero length.
                // Equal strings are written out again each time.
                if (m.IsNull()) {
                    Byte(kObjectNull);
                } else {
                    Byte(kBinaryObjectString);
                    I32(NewId());
                    String(*m.AsString());
                }
                break;
            case NrbfType::Object:
                if (m.IsNull()) {
                    Byte(kObjectNull);
                } else {
                    // The id is fixed here and travels with the pointer, so the later class record
                    // matches this reference. An object met through two members gets two ids and
                    // two records. The pointer is only borrowed: the graph must stay alive and
                    // unchanged until Finish returns.
                    const int32_t id = NewId();
                    Byte(kMemberReference);
                    I32(id);
                    pending_.emplace_back(id, m.AsObject());
                }
                break;
        }
    }

    std::string out_;
    // Starts one past the root's id, which Finish hands out itself.
    int32_t nextId_ = kRootId + 1;
    std::map<std::string, int32_t> libraries_;
    std::deque<std::pair<int32_t, const NrbfObject*>> pending_;
};

}  // namespace

std::string NrbfWriter::Write(const NrbfObject& root) {
    return StreamWriter().Finish(root);
}

}  // namespace Platform
