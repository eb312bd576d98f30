// Plain records <-> JSON: reading by key, absent keys, wrong shapes, writing order and floats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace {

namespace Json = Platform::Json;

// JsonFields ties each key to a member; the order of its list is the order of writing.
struct Inner {
    int n = 0;
    std::vector<int> values;
    static constexpr auto JsonFields() {
        return Json::Fields(Json::Field{"n", &Inner::n}, Json::Field{"values", &Inner::values});
    }
};

// Declared with non-zero defaults, so that reading an absent key shows it leaves zero.
struct Outer {
    int count = 7;
    float ratio = 0.5f;
    bool on = true;
    std::string label = "x";
    std::vector<Inner> inner{Inner{}};
    std::vector<bool> flags;
    unsigned char small = 1;
    static constexpr auto JsonFields() {
        return Json::Fields(
            Json::Field{"count", &Outer::count}, Json::Field{"ratio", &Outer::ratio},
            Json::Field{"on", &Outer::on}, Json::Field{"label", &Outer::label},
            Json::Field{"inner", &Outer::inner}, Json::Field{"flags", &Outer::flags},
            Json::Field{"small", &Outer::small});
    }
};

// The text leaves out count, on and small, whose defaults are 7, true and 1; they read as 0 and
// false, so reading resets absent keys instead of keeping the defaults. The unknown zzz is skipped
// along with all it holds.
TEST(JsonRecord, ReadsByKeyIgnoresUnknownKeysAndLeavesAbsentKeysZero) {
    const auto o = Json::FromText<Outer>(
        R"({"label":"hi","zzz":[1,{"a":2}],"inner":[{"values":[3,-4]},{"n":9}],"ratio":2,
            "flags":[true,false,true]})");
    EXPECT_EQ(o.count, 0);
    EXPECT_FALSE(o.on);
    EXPECT_EQ(o.small, 0);
    EXPECT_EQ(o.label, "hi");
    EXPECT_FLOAT_EQ(o.ratio, 2.0f);
    ASSERT_EQ(o.inner.size(), 2u);
    EXPECT_EQ(o.inner[0].n, 0);
    EXPECT_EQ(o.inner[0].values, (std::vector<int>{3, -4}));
    EXPECT_EQ(o.inner[1].n, 9);
    EXPECT_TRUE(o.inner[1].values.empty());
    EXPECT_EQ(o.flags, (std::vector<bool>{true, false, true}));
    // A whole number written with a point is a whole number.
    EXPECT_EQ(Json::FromText<Inner>(R"({"n":3.0})").n, 3);
}

// A path joins keys with dots and puts array positions, counted from 0, in brackets: the string
// "2" stands at inner[1].values[1]. A fault in the outermost value has an empty path. The range
// cases sit one past the limits, such as 2147483648 for int and 256 for unsigned char.
TEST(JsonRecord, ValuesOfTheWrongShapeNameTheirPlace) {
    struct Case {
        const char* text;
        const char* path;
        const char* reasonPart;
    };
    const Case cases[] = {
        {R"({"count":"3"})", "count", "expected a whole number, got a string"},
        {R"({"count":2147483648})", "count", "out of range"},
        {R"({"count":-2147483649})", "count", "out of range"},
        {R"({"count":1.5})", "count", "expected a whole number"},
        {R"({"count":3e9})", "count", "expected a whole number, got 3e+09"},
        {R"({"small":256})", "small", "out of range"},
        {R"({"small":-1})", "small", "out of range"},
        {R"({"ratio":null})", "ratio", "expected a number, got null"},
        {R"({"on":1})", "on", "expected true or false"},
        {R"({"label":5})", "label", "expected a string"},
        {R"({"inner":{}})", "inner", "expected an array, got an object"},
        {R"({"inner":[{},{"values":[1,"2"]}]})", "inner[1].values[1]", "expected a whole number"},
        {R"([1])", "", "expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Json::FromText<Outer>(c.text);
            // ADD_FAILURE lets the loop go on to the next case; FAIL would return from the test.
            ADD_FAILURE() << "read without error";
        } catch (const Json::Error& e) {
            EXPECT_EQ(e.kind(), Json::Error::Kind::Shape);
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos) << e.reason();
        }
    }
}

TEST(JsonRecord, SyntaxErrorsCarryLineAndColumn) {
    try {
        // On the second line the space is column 1, and the brace that stands where a value should
        // be is column 6.
        Json::Parse("{\"a\":1,\n \"b\":}");
        FAIL();
    } catch (const Json::Error& e) {
        EXPECT_EQ(e.kind(), Json::Error::Kind::Syntax);
        EXPECT_TRUE(std::string(e.what()).starts_with("parse error at line 2, column 6"))
            << e.what();
    }
    // A float beyond the 32-bit range is refused by the parser, not read as infinity.
    try {
        // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The kind is
        // Syntax, unlike the whole numbers out of range above, which are Shape errors.
        Json::FromText<Outer>(R"({"ratio":1e39})");
        FAIL();
    } catch (const Json::Error& e) {
        EXPECT_EQ(e.kind(), Json::Error::Kind::Syntax);
        EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
    }
}

// Nesting beyond the limit is refused where it passes the limit, before the value is built
// (90,000 levels inside an unknown key overflowed the stack of every reader); brackets inside
// strings are text.
TEST(JsonRecord, NestingDeeperThanTheLimitIsASyntaxErrorWithItsPlace) {
    const auto nested = [](size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    const std::string deepest = nested(Json::kMaxDepth);
    // The limit itself is still allowed: 512 brackets deep reads and writes back unchanged.
    EXPECT_EQ(Json::Dump(Json::Parse(deepest)), deepest);
    const struct {
        std::string text, error;
    } cases[] = {
        {nested(Json::kMaxDepth + 1), "line 1, column 513"},
        {"{\"count\":1,\n\"zzz\":" + nested(90000) + "}", "line 2, column 518"},
        {"[\n" + std::string(600, '{'), "line 2, column 512"},  // cut off: still the depth
    };
    // The column is that of the first bracket too many. In the second case the outer object is one
    // level and "zzz": takes six columns, so bracket 512 of the array is at 6 + 512 = 518. In the
    // third, "{{" is bad JSON already at the second brace, yet the depth is what gets reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            Json::FromText<Outer>(c.text);
            ADD_FAILURE() << "read";
        } catch (const Json::Error& e) {
            EXPECT_EQ(e.kind(), Json::Error::Kind::Syntax);
            EXPECT_EQ(std::string(e.what()), "parse error at " + c.error +
                                                 ": syntax error - arrays and objects nested "
                                                 "more than 512 deep");
        }
    }
    // The escaped quote does not end the string, so the brace after it is still text; a depth
    // count that overlooked the backslash would take it for an object.
    const std::string inString = "{\"label\":\"" + std::string(1000, '[') + "\\\"{\"}";
    EXPECT_EQ(Json::FromText<Outer>(inString).label, std::string(1000, '[') + "\"{");
}

// The key index of large objects reads as the library does: the last of duplicate keys wins,
// in the place of the first.
TEST(JsonRecord, DuplicateKeysKeepTheFirstPlaceAndTheLastValue) {
    for (const size_t keys : {2, 8, 9, 1000}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        for (size_t i = 0; i < keys; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // k0 and k1 come a second time at the end, and k1's new value repeats a key inside itself.
        // The size must stay at keys, with k0 first and the highest number last, so a repeated key
        // does not move to the end.
        text += "\"k0\":\"last\",\"k1\":{\"k1\":1,\"k1\":2}}";
        const Json::Value v = Json::Parse(text);
        ASSERT_EQ(v.size(), keys);
        EXPECT_EQ(v.begin().key(), "k0");
        EXPECT_EQ(v["k0"], "last");
        EXPECT_EQ(Json::Dump(v["k1"]), R"({"k1":2})");
        EXPECT_EQ(std::prev(v.end()).key(), "k" + std::to_string(keys - 1));
    }
}

TEST(JsonRecord, WritesCompactInDeclarationOrderWithShortestFloats) {
    Outer o;
    o.count = -3;
    o.ratio = 0.1f;
    o.inner = {Inner{5, {1, 2}}};
    o.flags = {false};
    // 0.1f is not exactly 0.1; the writer gives the fewest digits that read back as the same
    // float.
    EXPECT_EQ(Json::ToText(o),
              R"({"count":-3,"ratio":0.1,"on":true,"label":"x","inner":[{"n":5,"values":[1,2]}],)"
              R"("flags":[false],"small":1})");
    // The nearest float is about 1234.56775, and of the eight-digit numbers that read back as it,
    // 1234.5677 is the closest.
    o.ratio = 1234.5678f;
    EXPECT_NE(Json::ToText(o).find("\"ratio\":1234.5677,"), std::string::npos);
    // What is written reads back as it was.
    o.ratio = 1e-5f;
    const Outer back = Json::FromText<Outer>(Json::ToText(o));
    EXPECT_EQ(back.ratio, o.ratio);
    EXPECT_EQ(back.inner[0].values, o.inner[0].values);
    EXPECT_EQ(back.label, "x");
}

TEST(JsonRecord, StringsThatAreNotUtf8CannotBeWritten) {
    Outer o;
    // The byte 0xFF does not occur in UTF-8 text at all.
    o.label = "\xFF";
    EXPECT_THROW(Json::ToText(o), Json::Error);
}

TEST(JsonRecord, SimpleTypeNameDropsNamespaces) {
    EXPECT_EQ(Json::SimpleTypeName<Inner>(), "Inner");
    EXPECT_EQ(Json::SimpleTypeName<int>(), "int");
}

}  // namespace
