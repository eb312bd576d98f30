// Writing and reading again keeps every value; the reader takes the streams other writers make
// (any library name, objects before or after their reference, shared strings, trailing bytes)
// and maps members by name with clear errors.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "nrbf/StreamBytes.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace Platform;
using NrbfTest::Bytes;

namespace {

// Gathers values that are easy to lose: integer limits, special floats, both ends of the tick
// range, and an empty string beside a null one. The 20000-byte string needs a three-byte length.
// inner and twin share a class but differ in content, so mixing up their references would show.
NrbfObject Rich() {
    NrbfObject inner("Kolvar.Inner", "Kolvar");
    // The leaf lies two levels down and in another library, so both its class and its library name
    // must survive the nesting.
    NrbfObject deepest("Extra.Leaf", "Extra Library, Version=1.0.0.0");
    deepest.Add(NrbfMember::String("note", "Tiếng Việt có dấu"));
    inner.Add(NrbfMember::Object("leaf", deepest)).Add(NrbfMember::Int32("n", 7));
    NrbfObject twin("Kolvar.Inner", "Kolvar");
    // The same member that holds an object in inner is null here, with the same declared class.
    twin.Add(NrbfMember::NullObject("leaf", "Extra.Leaf", "Extra Library, Version=1.0.0.0"))
        .Add(NrbfMember::Int32("n", -7));

    NrbfObject root("Kolvar.Rich", "Kolvar");
    root.Add(NrbfMember::Boolean("yes", true))
        .Add(NrbfMember::Boolean("no", false))
        .Add(NrbfMember::Int32("min", std::numeric_limits<int32_t>::min()))
        .Add(NrbfMember::Int32("max", std::numeric_limits<int32_t>::max()))
        .Add(NrbfMember::Single("negZero", -0.0f))
        .Add(NrbfMember::Single("tiny", std::numeric_limits<float>::denorm_min()))
        .Add(NrbfMember::Single("inf", std::numeric_limits<float>::infinity()))
        .Add(NrbfMember::Single("nan", std::numeric_limits<float>::quiet_NaN()))
        .Add(NrbfMember::DateTime("first", {0, DateTimeKind::Unspecified}))
        .Add(NrbfMember::DateTime("last", {NrbfDateTime::kMaxTicks, DateTimeKind::LocalAmbiguous}))
        .Add(NrbfMember::String("empty", ""))
        .Add(NrbfMember::String("null", std::nullopt))
        .Add(NrbfMember::String("long", std::string(20000, 'z')))
        .Add(NrbfMember::Object("inner", inner))
        .Add(NrbfMember::Object("twin", twin))
        .Add(NrbfMember::NullObject("missing", "Kolvar.Inner", "Kolvar"));
    return root;
}

TEST(NrbfRoundTrip, EveryValueComesBack) {
    const NrbfObject original = Rich();
    const NrbfObject read = NrbfReader::ReadAs(NrbfWriter::Write(original), "Kolvar.Rich");
    EXPECT_EQ(read, original);
    // Plain float comparison cannot vouch for these two: a NaN is unequal even to itself, and -0.0
    // equals 0.0. The NaN and the sign bit are therefore checked directly.
    EXPECT_TRUE(std::isnan(read.GetSingle("nan")));
    EXPECT_TRUE(std::signbit(read.GetSingle("negZero")));
    EXPECT_EQ(
        read.GetObject("inner", "Kolvar.Inner").GetObject("leaf", "Extra.Leaf").GetString("note"),
        "Tiếng Việt có dấu");
    EXPECT_EQ(read.GetObject("inner", "Kolvar.Inner").GetObject("leaf", "Extra.Leaf").libraryName(),
              "Extra Library, Version=1.0.0.0");
}

// The header and library record of the longer stream take 29 bytes, so dropping 30 makes the
// leftover begin inside its class record. A reader that went on past the end record would meet
// bytes that start no record.
TEST(NrbfRoundTrip, BytesAfterTheMessageEndAreIgnored) {
    NrbfObject shorter("K.R", "K");
    shorter.Add(NrbfMember::Int32("a", 1));
    // What an unshortened file holds after a shorter record: the tail of a longer one.
    const std::string bytes = NrbfWriter::Write(shorter) + NrbfWriter::Write(Rich()).substr(30);
    EXPECT_EQ(NrbfReader::Read(bytes), shorter);
}

TEST(NrbfRoundTrip, ReaderTakesLayoutsOfOtherWriters) {
    // Root id 7, a library name of another assembly, the nested object defined at the top level
    // before the root, a library record between member values, and one string shared by two
    // members through a reference.
    Bytes b;
    b.header(7).library(3,
                        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Object 9 has one member, stock: kind 0 is a primitive and 8 is Int32. The 3 is its library
    // and 42 the value.
    b.u8(5).i32(9).str("Kolvar.EasyTimer").i32(1).str("stock").u8(0).u8(8).i32(3).i32(42);
    // Id 7 is the root named in the header, and 4 is the number of members. An object already
    // stands before it, so the reader must find the root by id and not by position.
    b.u8(5).i32(7).str("Kolvar.SaveData").i32(4);
    b.str("language").str("copy").str("staminaTimer").str("other");
    // All the member kinds come first, two strings (1) and two classes (4). Only the classes have
    // more detail, so the next line gives a name and library for each of those and nothing for the
    // strings.
    b.u8(1).u8(1).u8(4).u8(4);
    b.str("Kolvar.EasyTimer").i32(3).str("Kolvar.Other").i32(3);
    // The root's own library id closes the type description; member values start after it.
    b.i32(3);
    // The first member defines string 11 in place, the second points back to it, and the third
    // points back to object 9.
    b.string(11, "vi").ref(11).ref(9);
    // The library record is no value, so the reader must take it in and still expect the fourth
    // member. That object is defined in place and has no members. Its record names library 20
    // although the member was declared with library 3, and the test expects the record to win.
    b.library(20, "Late").u8(5).i32(12).str("Kolvar.Other").i32(0).i32(20);
    b.end();

    const NrbfObject root = NrbfReader::ReadAs(b.s, "Kolvar.SaveData");
    EXPECT_EQ(root.GetString("language"), "vi");
    EXPECT_EQ(root.GetString("copy"), "vi");
    EXPECT_EQ(root.GetObject("staminaTimer", "Kolvar.EasyTimer").GetInt32("stock"), 42);
    EXPECT_EQ(root.GetObject("other", "Kolvar.Other").libraryName(), "Late");
}

TEST(NrbfRoundTrip, MappingErrorsNameTheMemberAndTheClass) {
    const std::string bytes = NrbfWriter::Write(Rich());
    const NrbfObject root = NrbfReader::Read(bytes);
    struct Case {
        const char* what;
        // Each failing call is wrapped in a function so that it runs inside the try block below
        // and not while the table is built.
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {"missing member", [&] { root.GetInt32("absent"); },
         "Kolvar.Rich has no member \"absent\""},
        {"wrong type", [&] { root.GetInt32("yes"); },
         "member \"yes\" of Kolvar.Rich is Boolean, not Int32"},
        {"string read as int", [&] { root.GetBoolean("empty"); }, "is String, not Boolean"},
        {"wrong class", [&] { root.GetObject("inner", "Kolvar.EasyTimer"); },
         "is a Kolvar.Inner, not a Kolvar.EasyTimer"},
        {"null object", [&] { root.GetObject("missing", "Kolvar.Inner"); }, "is null"},
        {"wrong root class", [&] { NrbfReader::ReadAs(bytes, "Kolvar.SaveData"); },
         "holds a Kolvar.Rich, not a Kolvar.SaveData"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // This records a failure without leaving the loop, so the remaining cases still run.
            // An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The zone is set for the whole process, so each change needs tzset and the old setting is put
// back at the end.
TEST(NrbfDateTimeTest, LocalTimeFollowsTheZoneAndGoesBackToTheSameInstant) {
    const char* old = std::getenv("TZ");
    // Copied because the text behind getenv's pointer may change once setenv runs. The pointer
    // itself then only tells whether TZ was set at all.
    const std::string saved = old ? old : "";
    const auto instant = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)) +
                         std::chrono::microseconds(123456);
    struct Case {
        const char* zone;
        int64_t offsetSeconds;
    };
    // In POSIX zone strings the sign counts westward: XYZ-2 is two hours ahead of UTC, hence +7200
    // seconds, and ABC+5 is five hours behind, hence -18000.
    for (const Case c : {Case{"UTC0", 0}, Case{"XYZ-2", 7200}, Case{"ABC+5", -18000}}) {
        setenv("TZ", c.zone, 1);
        tzset();
        const NrbfDateTime local = NrbfDateTime::FromInstantLocal(instant);
        EXPECT_EQ(local.kind, DateTimeKind::Local);
        // A tick is 100 ns, so a second is 10,000,000 ticks and the 123456 microseconds become
        // 1,234,560. The offset is added because local ticks hold the wall-clock time.
        EXPECT_EQ(local.ticks, NrbfDateTime::kUnixEpochTicks +
                                   (1700000000 + c.offsetSeconds) * 10'000'000 + 1'234'560)
            << c.zone;
        EXPECT_EQ(local.ToInstant(), instant) << c.zone;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // A Utc value needs no zone, so the epoch's ticks must give exactly zero.
    const NrbfDateTime utc{NrbfDateTime::kUnixEpochTicks, DateTimeKind::Utc};
    EXPECT_EQ(utc.ToInstant().time_since_epoch().count(), 0);
}

}  // namespace
