/*
 * Turns calls into stream bytes and stream bytes into text, with the same record numbers and
 * low-byte-first integers on both sides but no shared code. Bytes appends to one string and
 * returns itself, so a stream is written as a chain of calls. In RecordDecoder, Lines reads a
 * record type and passes class records to ClassRecord, which reads the declared types and then
 * lets Value read each member by them. Every read moves the same position, so reads must follow
 * stream order. A decoder serves one pass, and its consumed count is valid once Lines has
 * returned.
 */
#pragma once
// Test helpers for binary object streams, written apart from the serializer: a byte builder for
// hand-made streams and a decoder that lists a stream's records as lines of text, so tests can
// check the writer's layout against the format itself rather than against the reader.

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace NrbfTest {

// --- Building streams by hand ---
struct Bytes {
    std::string s;
    Bytes& u8(int v) {
        s.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    // Takes 64 bits so that both negative numbers and large unsigned ones can be passed; the low
    // 32 bits are written. The unsigned cast keeps the shifts well defined, and -1 becomes four
    // 0xFF bytes.
    Bytes& i32(int64_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& u64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            u8(static_cast<int>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // A length-prefixed string (7 bits per length byte).
    Bytes& str(const std::string& text) {
        uint64_t n = text.size();
        // The loop body runs at least once, so an empty text still gets its zero length byte. For
        // 20000 bytes it writes A0 9C 01.
        do {
            u8(static_cast<int>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        s += text;
        return *this;
    }
    // Adds neither a type nor a length, so the caller must supply whole records or parts that fit
    // the place.
    Bytes& raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
    // Record shorthands.
    Bytes& header(int root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // The first number in each of these shorthands is the record type that the decoder branches
    // on.
    Bytes& library(int id, const std::string& name) { return u8(12).i32(id).str(name); }
    Bytes& string(int id, const std::string& value) { return u8(6).i32(id).str(value); }
    Bytes& ref(int id) { return u8(9).i32(id); }
    Bytes& null() { return u8(10); }
    Bytes& end() { return u8(11); }
};

// --- Listing a stream's records ---
// Each record becomes one line; a class record lists its members' declared types and then one
// line per value. Throws std::runtime_error on anything it does not know.
class RecordDecoder {
  public:
    explicit RecordDecoder(const std::string& bytes) : b_(bytes) {}

    // Ends at the end record or by throwing; a stream without an end record runs into the bounds
    // check in u8.
    std::vector<std::string> Lines() {
        for (;;) {
            int type = u8();
            if (type == 0) {
                // Declarators in one statement are evaluated left to right, so these four reads
                // follow the stream.
                int root = i32(), hdr = i32(), major = i32(), minor = i32();
                Line("header root=" + N(root) + " headerId=" + N(hdr) + " version=" + N(major) +
                     "." + N(minor));
            } else if (type == 12) {
                // The id is read in its own statement because the operands of + have no fixed
                // order of evaluation, and a str() that ran first would read the wrong bytes.
                int id = i32();
                Line("library " + N(id) + " " + str());
            } else if (type == 5) {
                ClassRecord();
            } else if (type == 6) {
                int id = i32();
                Line("string " + N(id) + " " + str());
            } else if (type == 11) {
                Line("end");
                consumed = pos_;
                return lines_;
            } else {
                throw std::runtime_error("unexpected record " + N(type));
            }
        }
    }
    size_t consumed = 0;

  private:
    // The layout is column by column: all names, then all kinds, then the extra type details, then
    // the library id and finally the values. Reading member by member would lose the position.
    void ClassRecord() {
        int id = i32();
        std::string name = str();
        int count = i32();
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(str());
        // prims stays index-aligned with names; it keeps 0 for members that are not primitive, and
        // Value ignores it for those.
        std::vector<int> kinds, prims(count, 0);
        for (int i = 0; i < count; ++i)
            kinds.push_back(u8());
        std::vector<std::string> types;
        for (int i = 0; i < count; ++i) {
            if (kinds[i] == 0) {
                prims[i] = u8();
                types.push_back("Primitive:" + N(prims[i]));
            } else if (kinds[i] == 1) {
                types.push_back("String");
            } else if (kinds[i] == 4) {
                std::string cls = str();
                types.push_back("Class:" + cls + "@" + N(i32()));
            } else {
                throw std::runtime_error("unexpected binary type " + N(kinds[i]));
            }
        }
        int library = i32();
        std::string typeList;
        for (int i = 0; i < count; ++i)
            typeList += " " + names[i] + "=" + types[i];
        // Added before the values are read, so the class line stands above its member lines.
        Line("class " + N(id) + " " + name + " library=" + N(library) + typeList);
        for (int i = 0; i < count; ++i)
            Line("  " + names[i] + ": " + Value(kinds[i], prims[i]));
    }

    // A primitive is stored bare, with its type known from the class record. Strings and objects
    // start with a record type instead. A class record in a member's place is refused, so the
    // writer's nested objects must stand at the top level to be listed.
    std::string Value(int kind, int prim) {
        if (kind == 0) {
            switch (prim) {
                case 1:
                    return u8() ? "true" : "false";
                case 8:
                    return N(i32());
                case 11: {
                    // The bits are copied unchanged into the float; converting the integer would
                    // give its numeric value instead.
                    uint32_t bits = static_cast<uint32_t>(i32());
                    float f;
                    static_assert(sizeof f == 4);
                    std::memcpy(&f, &bits, 4);
                    return "single " + std::to_string(f);
                }
                case 13: {
                    uint64_t v = 0;
                    for (int i = 0; i < 8; ++i)
                        v |= uint64_t(u8()) << (8 * i);
                    // The top two bits are the kind and the lower 62 the ticks, so a kind of 2 is
                    // stored as 2 << 62 on top of the ticks.
                    return "datetime ticks=" + std::to_string(v & ((uint64_t(1) << 62) - 1)) +
                           " kind=" + N(static_cast<int>(v >> 62));
                }
            }
            throw std::runtime_error("unexpected primitive " + N(prim));
        }
        int rec = u8();
        if (rec == 10) return "null";
        if (rec == 9) return "ref " + N(i32());
        if (rec == 6) {
            int id = i32();
            return "string " + N(id) + " " + str();
        }
        throw std::runtime_error("unexpected member record " + N(rec));
    }

    void Line(std::string s) { lines_.push_back(std::move(s)); }
    static std::string N(int64_t v) { return std::to_string(v); }
    int u8() {
        if (pos_ >= b_.size()) throw std::runtime_error("short stream");
        // The unsigned cast keeps 0xFF at 255; as a signed char it would become -1 and spoil the
        // shifts and comparisons.
        return static_cast<unsigned char>(b_[pos_++]);
    }
    int i32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(u8()) << (8 * i);
        return static_cast<int32_t>(v);
    }
    std::string str() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            int c = u8();
            n |= uint32_t(c & 0x7F) << shift;
            if (!(c & 0x80)) break;
        }
        // pos_ never passes the end, so this subtraction cannot wrap, and the check comes before
        // substr, which would quietly return a shorter text.
        if (b_.size() - pos_ < n) throw std::runtime_error("short string");
        std::string s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }

    std::string b_;
    size_t pos_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace NrbfTest
