// Broken and hostile streams: every fault is an NrbfError that says what went wrong, and none
// crashes, loops or allocates past its bound (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <random>

#include "nrbf/StreamBytes.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace Platform;
using NrbfTest::Bytes;

namespace {

// Feeds the reader damaged byte streams and checks that each is refused with an NrbfError whose
// text names the fault. ValidStream supplies a sound stream from the real writer, which is then
// cut short or altered, while Bytes assembles faulty streams record by record. Reads turns the
// outcome into a yes or no where either is acceptable, and ErrorOf returns the message where its
// wording matters. The last test passes lowered limits to show that the bounds on strings and
// records hold.
std::string ValidStream() {
    NrbfObject timer("Kolvar.EasyTimer", "Kolvar");
    timer.Add(NrbfMember::Single("time", 1.5f)).Add(NrbfMember::Int32("stock", 2));
    NrbfObject root("Kolvar.SaveData", "Kolvar");
    // The members mix a string, a Boolean, a nested object, a date and a null string, so that cuts
    // and altered bytes fall in different kinds of value.
    root.Add(NrbfMember::String("language", "vi"))
        .Add(NrbfMember::Boolean("sound", true))
        .Add(NrbfMember::Object("staminaTimer", timer))
        .Add(NrbfMember::DateTime("lastOnline", {638400000000000000, DateTimeKind::Local}))
        .Add(NrbfMember::String("none", std::nullopt));
    return NrbfWriter::Write(root);
}

// Reads bytes; true when they read, false on NrbfError; any other failure fails the test.
bool Reads(const std::string& bytes, const NrbfLimits& limits = {}) {
    try {
        NrbfReader::Read(bytes, limits);
        return true;
    } catch (const NrbfError&) {
        return false;
    }
}

// A stream that reads returns a fixed sentence which contains none of the fragments the tests
// search for, so an accepted stream fails them too.
std::string ErrorOf(const std::string& bytes, const NrbfLimits& limits = {}) {
    try {
        NrbfReader::Read(bytes, limits);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "(read without error)";
}

// A root object holding one member of binary type kind, to be followed by its value bytes.
Bytes OneMember(int kind, const std::string& typeInfo = "") {
    Bytes b;
    // The record is object 1 of class K.R with a single member m. The kind byte and its type
    // information come before the library id, and the stream stops where the member's value should
    // begin.
    b.header().library(2, "K").u8(5).i32(1).str("K.R").i32(1).str("m").u8(kind).raw(typeInfo).i32(
        2);
    return b;
}

TEST(NrbfHostile, EveryTruncationIsAnError) {
    const std::string bytes = ValidStream();
    ASSERT_TRUE(Reads(bytes));
    // Starts with the empty stream and ends one byte short of the whole, so losing just the final
    // byte must be noticed as well.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::string message = ErrorOf(bytes.substr(0, n));
        EXPECT_NE(message.find("the stream ends inside"), std::string::npos)
            << "cut at " << n << ": " << message;
    }
}

TEST(NrbfHostile, RandomBytesAndMutationsNeverCrash) {
    // The fixed seed produces the same byte sequences on every run, so a failure can be repeated.
    std::mt19937 rng(20240607);
    const std::string valid = ValidStream();
    int read = 0;
    // Garbage after a valid header, and garbage from the first byte.
    for (int i = 0; i < 4000; ++i) {
        // Odd rounds keep the 17-byte header, one record byte and four 32-bit integers, so the
        // garbage reaches the record parsing. Even rounds have no header at all.
        std::string bytes = i % 2 ? valid.substr(0, 17) : std::string();
        const size_t length = rng() % 96;
        for (size_t k = 0; k < length; ++k)
            bytes.push_back(static_cast<char>(rng() & 0xFF));
        // The result counts as 0 or 1; refusing and accepting are both fine, and what matters is
        // that nothing but an NrbfError comes out.
        read += Reads(bytes);
    }
    // Every byte of a valid stream set to values that matter to a reader.
    for (size_t at = 0; at < valid.size(); ++at) {
        for (int v : {0x00, 0x01, 0x05, 0x09, 0x0A, 0x0B, 0x0C, 0x7F, 0x80, 0xFF}) {
            // A fresh copy each time, so exactly one position is overwritten and changes do not
            // pile up.
            std::string bytes = valid;
            bytes[at] = static_cast<char>(v);
            read += Reads(bytes);
        }
    }
    EXPECT_GT(read, 0) << "some mutations (a changed value) still read";
}

TEST(NrbfHostile, MalformedStreamsGiveClearErrors) {
    struct Case {
        const char* what;
        std::string bytes;
        // A fragment to be found in the error, not the full message.
        const char* message;
    };
    Bytes deepInline;
    deepInline.header().library(2, "K");
    // Each object opens as the only member of the one before it, and none is followed by an end
    // record. The expected message is still the nesting one, so depth has to be checked on the way
    // down, before the stream runs out.
    for (int i = 0; i < 100; ++i)
        deepInline.u8(5).i32(i + 1).str("K.N").i32(1).str("n").u8(4).str("K.N").i32(2).i32(2);
    Bytes deepRefs;
    deepRefs.header().library(2, "K");
    // The same depth built without nesting the records: object 1 refers to 2, object 2 to 3, and
    // so on up to object 100, which refers to 101.
    for (int i = 0; i < 100; ++i)
        deepRefs.u8(5).i32(i + 1).str("K.N").i32(1).str("n").u8(4).str("K.N").i32(2).i32(2).ref(i +
                                                                                                2);
    // Object 101 has no members and closes the chain, so every reference resolves and depth is the
    // one thing wrong.
    deepRefs.u8(5).i32(101).str("K.N").i32(0).i32(2).end();

    // Rows such as the repeated library leave out the end record on purpose: their own fault must
    // be reported before the missing end is. String lengths carry seven bits per byte, so FF FF 7F
    // announces 127 + 127 * 128 + 127 * 16384 = 2097151 bytes, and five such bytes pass 31 bits.
    const Case cases[] = {
        {"empty", "", "the stream ends inside the header at byte 0"},
        {"no header", Bytes().u8(12).i32(1).str("K").s,
         "does not start with a serialization header"},
        {"other version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().s,
         "unsupported format version 2.0"},
        {"unknown record", Bytes().header().u8(42).s, "unknown record type 42 where a top-level"},
        {"unused record", Bytes().header().u8(7).s, "record type 7 (BinaryArray)"},
        {"no message end", Bytes().header().library(2, "K").s, "ends inside a record type"},
        {"string longer than the stream",
         Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0x7F).s, "2097151 bytes announced"},
        {"string length past 31 bits",
         Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).s,
         "is too large"},
        {"not UTF-8", Bytes().header().string(1, "\xC3\x28").end().s, "is not UTF-8 text"},
        {"huge member count",
         Bytes().header().library(2, "K").u8(5).i32(1).str("K.R").i32(0x7FFFFFFF).s,
         "member count 2147483647 of K.R is impossible"},
        {"negative member count",
         Bytes().header().library(2, "K").u8(5).i32(1).str("K.R").i32(-1).s, "member count -1"},
        {"member named twice",
         Bytes().header().library(2, "K").u8(5).i32(1).str("K.R").i32(2).str("a").str("a").s,
         "member \"a\" of K.R is named twice"},
        {"unknown library", Bytes().header().u8(5).i32(1).str("K.R").i32(0).i32(9).end().s,
         "library id 9 is used before its library record"},
        {"library twice", Bytes().header().library(2, "K").library(2, "L").s,
         "library id 2 is defined twice"},
        {"object id twice", Bytes().header().string(1, "a").string(1, "b").end().s,
         "object id 1 is defined twice"},
        {"unread primitive", OneMember(0, "\x06").s, "has primitive type 6"},
        {"unread binary type", OneMember(5).s, "binary type 5, which is not read"},
        {"unknown binary type", OneMember(9).s, "binary type 9, which is unknown"},
        {"boolean out of range", OneMember(0, "\x01").u8(2).end().s, "holds 2, not a Boolean"},
        {"date past 9999", OneMember(0, "\x0D").u64(0x3FFFFFFFFFFFFFFF).end().s,
         "a date past the year 9999"},
        {"object where a string belongs",
         OneMember(1).u8(5).i32(3).str("K.X").i32(0).i32(2).end().s,
         "holds record type 5 (ClassWithMembersAndTypes), not a string"},
        {"reference to nothing", OneMember(1).ref(5).end().s,
         "refers to object id 5, which the stream does not hold"},
        {"reference to a string for an object",
         OneMember(4, Bytes().str("K.X").i32(2).s).ref(3).string(3, "x").end().s,
         "refers to a string, not an object"},
        {"root is missing", Bytes().header(4).string(1, "x").end().s,
         "no object with the root id 4"},
        {"root is a string", Bytes().header().string(1, "x").end().s,
         "root of the stream is a string"},
        {"object owning itself", OneMember(4, Bytes().str("K.R").i32(2).s).ref(1).end().s,
         "object id 1 has two owners or owns itself"},
        {"object with two owners",
         Bytes()
             .header()
             .library(2, "K")
             .u8(5)
             .i32(1)
             .str("K.R")
             .i32(2)
             .str("a")
             .str("b")
             .u8(4)
             .u8(4)
             .str("K.X")
             .i32(2)
             .str("K.X")
             .i32(2)
             .i32(2)
             .ref(3)
             .ref(3)
             .u8(5)
             .i32(3)
             .str("K.X")
             .i32(0)
             .i32(2)
             .end()
             .s,
         "object id 3 has two owners"},
        {"deep inline nesting", deepInline.s, "nested more than 32 deep"},
        {"deep reference chain", deepRefs.s, "nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(NrbfHostile, LimitsBoundWhatAStreamMayAskFor) {
    // One 1000-byte string shared by many members: copies count against the string budget.
    Bytes shared;
    // One object with 50 members; their names, then their type bytes, then the values follow in
    // that order.
    shared.header().library(2, "K").u8(5).i32(1).str("K.R").i32(50);
    for (int i = 0; i < 50; ++i)
        shared.str("m" + std::to_string(i));
    for (int i = 0; i < 50; ++i)
        shared.u8(1);
    shared.i32(2).string(3, std::string(1000, 'x'));
    // The first member carries the text itself as object 3 and the other 49 refer to it. The
    // stream stores 1000 bytes of text but asks for 50 * 1000 = 50000 when read.
    for (int i = 1; i < 50; ++i)
        shared.ref(3);
    shared.end();
    // The default limits accept the stream, so the error below comes from the lowered budget and
    // not from a malformed record.
    EXPECT_TRUE(Reads(shared.s));
    NrbfLimits small;
    small.maxStringBytes = 20000;
    EXPECT_NE(ErrorOf(shared.s, small).find("more than 20000 bytes"), std::string::npos);

    // Many tiny records.
    Bytes many;
    many.header();
    // The strings are empty, so they add nothing to the string budget and the number of records
    // alone passes its limit.
    for (int i = 0; i < 200; ++i)
        many.string(i + 1, "");
    many.end();
    NrbfLimits fewRecords;
    fewRecords.maxRecords = 100;
    EXPECT_NE(ErrorOf(many.s, fewRecords).find("more than 100 records"), std::string::npos);
}

}  // namespace
