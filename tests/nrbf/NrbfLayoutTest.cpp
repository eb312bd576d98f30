// The writer's stream, listed by the test's own decoder: the records, their order and the
// member types are what a standard reader of the format expects.

#include <gtest/gtest.h>

#include "nrbf/StreamBytes.h"
#include "platform/nrbf/NrbfObject.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace Platform;

namespace {

// The zeros and the -1 are floats while stock is an integer, so the nested class declares three
// different primitive types.
NrbfObject Timer() {
    NrbfObject t("Kolvar.EasyTimer", "Kolvar");
    t.Add(NrbfMember::Single("time", 0))
        .Add(NrbfMember::Single("timer", -1))
        .Add(NrbfMember::Int32("stock", 0))
        .Add(NrbfMember::Boolean("pause", false));
    return t;
}

// Members come out in the order of these Add calls, and the expected list below depends on it.
// staminaTimer sits in the middle on purpose of the check: the values after it show that a nested
// object leaves just a reference in its place. The caller passes ticks so that it can expect the
// same number back.
NrbfObject Record(int64_t ticks) {
    NrbfObject r("Kolvar.SaveData", "Kolvar");
    r.Add(NrbfMember::String("language", "en"))
        .Add(NrbfMember::Boolean("sound", true))
        .Add(NrbfMember::Boolean("music", true))
        .Add(NrbfMember::Int32("exp", 0))
        .Add(NrbfMember::Int32("lv", 0))
        .Add(NrbfMember::Int32("money", -10000))
        .Add(NrbfMember::Int32("stamina", 100))
        .Add(NrbfMember::Object("staminaTimer", Timer()))
        .Add(NrbfMember::Int32("stepTuT", 6))
        .Add(NrbfMember::DateTime("lastOnline", {ticks, DateTimeKind::Local}))
        .Add(NrbfMember::Boolean("showShop", false));
    return r;
}

TEST(NrbfLayout, RecordWithNestedObjectIsLaidOutLikeTheStandardWriter) {
    const int64_t ticks = 638400000000000000;  // early 2024
    const std::string bytes = NrbfWriter::Write(Record(ticks));

    // The opening bytes by hand, which also pins the decoder's reading of the header.
    const std::string start(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x0C\x02\x00\x00\x00\x06Kolvar",
        29);
    // The explicit length of 29 is needed because the text holds zero bytes: 17 for the header,
    // then 1 + 4 + 1 + 6 for the library's type, id, name length and name. A mismatch stops the
    // test before the decoder runs.
    ASSERT_EQ(bytes.substr(0, start.size()), start);

    NrbfTest::RecordDecoder decoder(bytes);
    // Ids are handed out as things are first mentioned: the root takes 1, its library 2, the
    // string 3 and the timer 4. The timer's own record follows once the root's values are
    // complete. The DateTime line splits one 64-bit number into ticks and a kind, where Local
    // shows as 2.
    const std::vector<std::string> expected = {
        "header root=1 headerId=-1 version=1.0",
        "library 2 Kolvar",
        "class 1 Kolvar.SaveData library=2 language=String sound=Primitive:1 music=Primitive:1 "
        "exp=Primitive:8 lv=Primitive:8 money=Primitive:8 stamina=Primitive:8 "
        "staminaTimer=Class:Kolvar.EasyTimer@2 stepTuT=Primitive:8 lastOnline=Primitive:13 "
        "showShop=Primitive:1",
        "  language: string 3 en",
        "  sound: true",
        "  music: true",
        "  exp: 0",
        "  lv: 0",
        "  money: -10000",
        "  stamina: 100",
        "  staminaTimer: ref 4",
        "  stepTuT: 6",
        "  lastOnline: datetime ticks=638400000000000000 kind=2",
        "  showShop: false",
        "class 4 Kolvar.EasyTimer library=2 time=Primitive:11 timer=Primitive:11 stock=Primitive:8 "
        "pause=Primitive:1",
        "  time: single 0.000000",
        "  timer: single -1.000000",
        "  stock: 0",
        "  pause: false",
        "end",
    };
    EXPECT_EQ(decoder.Lines(), expected);
    // consumed is set when Lines reaches the end record, so this check has to come after the call
    // above.
    EXPECT_EQ(decoder.consumed, bytes.size()) << "nothing follows the message end";
}

// Objects are written breadth first. Root references a (3) and b (4); writing a then brings in
// library Other (5) and references c (6), which waits behind b. A depth-first writer would put c
// before b and fail here.
TEST(NrbfLayout, NestedObjectsFollowInTheOrderTheyWereReferenced) {
    // root -> a -> c, root -> b, root's null member; a second library appears before its class.
    NrbfObject c("Other.C", "Other");
    NrbfObject a("Kolvar.A", "Kolvar");
    a.Add(NrbfMember::Object("c", c));
    NrbfObject b("Kolvar.B", "Kolvar");
    b.Add(NrbfMember::String("s", std::nullopt));
    NrbfObject root("Kolvar.Root", "Kolvar");
    // The null member still declares its class and library, since the type list needs them, but it
    // takes no id and adds no record.
    root.Add(NrbfMember::Object("a", a))
        .Add(NrbfMember::Object("b", b))
        .Add(NrbfMember::NullObject("none", "Kolvar.B", "Kolvar"));

    // Passing a temporary is fine because the decoder keeps its own copy of the bytes.
    NrbfTest::RecordDecoder decoder(NrbfWriter::Write(root));
    const std::vector<std::string> expected = {
        "header root=1 headerId=-1 version=1.0",
        "library 2 Kolvar",
        "class 1 Kolvar.Root library=2 a=Class:Kolvar.A@2 b=Class:Kolvar.B@2 "
        "none=Class:Kolvar.B@2",
        "  a: ref 3",
        "  b: ref 4",
        "  none: null",
        "library 5 Other",
        "class 3 Kolvar.A library=2 c=Class:Other.C@5",
        "  c: ref 6",
        "class 4 Kolvar.B library=2 s=String",
        "  s: null",
        "class 6 Other.C library=5",
        "end",
    };
    EXPECT_EQ(decoder.Lines(), expected);
}

// Each length byte carries 7 bits, lowest group first, and its top bit says that another follows.
// For 300, the low 7 bits are 0x2C, which becomes 0xAC with the top bit set, and 300 >> 7 leaves
// 0x02.
TEST(NrbfLayout, StringLengthsUseSevenBitGroups) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // The lengths sit at the edges: 127 is the last to fit one byte, 128 the first to need two and
    // 16384 the first to need three. The zero prefix needs an explicit size, or the string would
    // be built empty.
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {127, "\x7F"},
        {128, "\x80\x01"},
        {300, "\xAC\x02"},
        {16384, std::string("\x80\x80\x01", 3)},
    };
    for (const auto& c : cases) {
        // With one member, the root takes id 1 and its library id 2, which leaves 3 for the
        // string.
        NrbfObject o("K.S", "K");
        o.Add(NrbfMember::String("v", std::string(c.length, 'x')));
        const std::string bytes = NrbfWriter::Write(o);
        // The value's string record: type 6, id 3, then the length and the bytes, then the end.
        const std::string tail =
            "\x06\x03" + std::string(3, '\0') + c.prefix + std::string(c.length, 'x') + "\x0B";
        // Without this guard a short result would make the subtraction below wrap round, and
        // substr would throw instead of giving a clear failure.
        ASSERT_GE(bytes.size(), tail.size());
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail) << "length " << c.length;
    }
}

// The first three objects can be built and are refused when written, so their construction stands
// outside the expectation. A repeated member name is refused earlier, by Add itself.
TEST(NrbfLayout, WriterRefusesWhatTheFormatCannotHold) {
    NrbfObject noName("", "K");
    EXPECT_THROW(NrbfWriter::Write(noName), std::invalid_argument);
    NrbfObject noLibrary("K.X", "");
    EXPECT_THROW(NrbfWriter::Write(noLibrary), std::invalid_argument);
    NrbfObject late("K.X", "K");
    // One tick past the largest value, the smallest step out of range at that end.
    late.Add(NrbfMember::DateTime("d", {NrbfDateTime::kMaxTicks + 1, DateTimeKind::Utc}));
    EXPECT_THROW(NrbfWriter::Write(late), std::invalid_argument);
    NrbfObject twice("K.X", "K");
    twice.Add(NrbfMember::Int32("a", 1));
    // The second "a" has another type, which shows that the name alone decides what counts as a
    // duplicate.
    EXPECT_THROW(twice.Add(NrbfMember::Boolean("a", true)), std::invalid_argument);
}

}  // namespace
