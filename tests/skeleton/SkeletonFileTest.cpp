// The skeleton file: the example figure the battle uses, and clear errors for broken files.

#include <gtest/gtest.h>

#include <string>

#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/SkeletonJson.h"
#include "skeleton/TestSkeletons.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Reads skeletons two ways, from a stored asset through SkeletonDataAsset::Load and from JSON text
// through TestAsset, then checks what comes out. The first group runs on the engine fixture
// because a failed Load shows up as a null result plus a log entry, which the fixture collects.
// Malformed text takes another route: the reader throws SkeletonFormatError, so those cases need
// no engine and run as one parameterised test over a table of texts and expected messages.
class SkeletonFile : public KolvarTest::EngineFixture {};

TEST_F(SkeletonFile, TheExampleFigureHasWhatTheBattlePlays) {
    SkeletonDataAssetRef figure = SkeletonDataAsset::Load("skeletons/figure");
    // A failed load gives a null reference, so the case must stop here before figure->data is
    // read.
    ASSERT_TRUE(figure);
    const SkeletonData& data = *figure->data;
    for (const char* name : {"idle", "run", "attack", "get_hit_1", "dead_1"})
        EXPECT_TRUE(data.FindAnimation(name)) << name;
    const Animation* attack = data.FindAnimation("attack");
    // Both sizes are asserted before indexing, and exactly one event means an attack signals its
    // hit once.
    ASSERT_EQ(attack->eventTimelines.size(), 1u);
    ASSERT_EQ(attack->eventTimelines[0].events.size(), 1u);
    EXPECT_EQ(attack->eventTimelines[0].events[0].Name(), "attack");
    EXPECT_FLOAT_EQ(attack->eventTimelines[0].events[0].time, 0.3f);
    EXPECT_FLOAT_EQ(data.FindAnimation("idle")->duration, 1.2f);
    EXPECT_TRUE(data.defaultSkin);
    EXPECT_TRUE(data.FindSkin("ally"));
    EXPECT_TRUE(data.FindSkin("enemy"));
    ASSERT_EQ(figure->atlases.size(), 1u);
    // The picture carries its own missing flag, so having a picture object does not by itself show
    // that the image was found.
    EXPECT_FALSE(figure->atlases[0].picture->missing);
    EXPECT_EQ(figure->atlases[0].picture->width, 32);
    EXPECT_TRUE(figure->PrimaryMaterial());
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(SkeletonFile, AMissingSkeletonIsALoggedErrorAndNothing) {
    EXPECT_FALSE(SkeletonDataAsset::Load("skeletons/nobody"));
    // back() needs a non-empty list and takes the newest entry of any level, so the error must
    // also be the last thing logged.
    ASSERT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(logs.back().message, "missing skeleton skeletons/nobody");
}

TEST_F(SkeletonFile, TheTestSkeletonReadsItsValues) {
    auto asset = KolvarTest::TestAsset();
    const SkeletonData& data = *asset->data;
    EXPECT_EQ(data.name, "tester");
    // A parent is an index into bones: "root" is 0 and "arm" is 1.
    EXPECT_EQ(data.bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data.bones[1].y, 10);
    // The file keys skins by slot name, but the lookup takes the slot's index; "body" is the first
    // slot, so 0.
    const auto& body = data.defaultSkin->GetAttachment(0, "body");
    ASSERT_TRUE(body && body->Region());
    EXPECT_EQ(body->Region()->width, 16);
    EXPECT_EQ(body->Region()->height, 32);
    // The file gives this attachment only a rect, so its drawn width comes from the 16 pixels of
    // the region.
    EXPECT_FLOAT_EQ(static_cast<const RegionAttachment&>(*body).width, 16);
    EXPECT_EQ(data.FindEvent("hit")->intValue, 7);
    EXPECT_FLOAT_EQ(asset->PrimaryMaterial()->GetFloat("glow"), 0.5f);
    // Keys and events are kept in time order whatever order the file lists them in.
    const auto& events = data.FindAnimation("beat")->eventTimelines[0].events;
    // The file lists "step" at 0.5 before "hit" at 0.2, so this order holds only after sorting.
    EXPECT_EQ(events[0].Name(), "hit");
    EXPECT_EQ(events[1].Name(), "step");
    // "beat" states no duration; it follows from the rotate key at 1, which lies after the last
    // event at 0.5.
    EXPECT_FLOAT_EQ(data.FindAnimation("beat")->duration, 1);
}

struct Broken {
    const char* text;
    const char* message;  // what the error says, after the file name
};

class BrokenFile : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFile, IsAnErrorNamingThePlace) {
    try {
        // The file name handed to the reader is always "tester.json", which is why the expected
        // prefix below can be fixed.
        KolvarTest::TestAsset(GetParam().text);
        FAIL() << "read without an error";
    } catch (const SkeletonFormatError& e) {
        // A substring search leaves room for further detail after the expected text, such as what
        // a JSON parser adds.
        EXPECT_NE(std::string(e.what()).find(std::string("tester.json: ") + GetParam().message),
                  std::string::npos)
            << e.what();
    }
}

// These fragments carry no outer braces or commas; a row supplies them and relies on adjacent
// literals joining into one text. SLOT hangs on the bone "arm", so it needs BONES beside it.
#define BONES R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])"
#define SLOT R"("slots": [{"name": "s", "bone": "arm"}])"
#define PAGE R"("pages": [{"name": "p", "picture": "x"}])"

// Several rows sit just past a limit. Six numbers make 3 vertices with indices 0 to 2, so a
// triangle index of 3 is the first bad one. A rect at x 60 that is 8 wide ends at 68 on a 64-pixel
// picture. "12345g" and "ff 000" have the right length for a colour and fail only on one
// character, while "red" fails on length.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFile,
    ::testing::Values(
        Broken{"{\"bones\": [", "not valid JSON"}, Broken{"[]", "must be an object"},
        Broken{"{}", "a skeleton needs \"bones\""},
        Broken{R"({"bones": []})", "bones: a skeleton needs at least one bone"},
        Broken{R"({"bones": [{"name": "a", "parent": "b"}]})",
               "bones[0].parent: \"b\" is not a bone listed before it"},
        Broken{R"({"bones": [{"name": "a"}, {"name": "a"}]})",
               "bones[1]: a second bone named \"a\""},
        Broken{R"({"bones": [{"name": "a", "x": "3"}]})", "bones[0].x: must be a number"},
        Broken{"{" BONES R"(, "slots": [{"name": "s", "bone": "leg"}]})",
               "slots[0].bone: no bone named \"leg\""},
        Broken{"{" BONES R"(, "slots": [{"name": "s", "bone": "arm", "color": "red"}]})",
               "slots[0].color: a colour is \"rrggbb\" or \"rrggbbaa\""},
        Broken{"{" BONES R"(, "slots": [{"name": "s", "bone": "arm", "color": "12345g"}]})",
               "slots[0].color: \"12345g\" is not a hexadecimal colour"},
        Broken{"{" BONES "," SLOT R"(, "skins": {"default": {"s": {"m": {"type": "mesh",
               "vertices": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
               "colors": ["ffffff", "ff 000", "000000"]}}}}})",
               "skins.default.s.m.colors[1]: \"ff 000\" is not a hexadecimal colour"},
        Broken{"{" BONES "," SLOT R"(, "skins": {"default": {"t": {}}}})",
               "skins.default.t: no slot named \"t\""},
        Broken{"{" BONES "," SLOT R"(, "skins": {"default": {"s": {"m": {"type": "mesh",
               "vertices": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3]}}}}})",
               "skins.default.s.m.triangles: hold indices of the mesh's 3 vertices"},
        Broken{"{" BONES "," SLOT R"(, "skins": {"default": {"s": {"m": {"type": "blob"}}}}})",
               "skins.default.s.m.type: \"blob\" is not an attachment type"},
        Broken{"{" PAGE "," BONES "," SLOT
               R"(, "skins": {"default": {"s": {"r": {"page": "q"}}}}})",
               "skins.default.s.r.page: no page named \"q\""},
        Broken{"{" PAGE "," BONES "," SLOT
               R"(, "skins": {"default": {"s": {"r": {"page": "p", "rect": [60, 0, 8, 8]}}}}})",
               "skins.default.s.r.rect: reaches past the page's 64 x 64 picture"},
        Broken{"{" BONES R"(, "animations": {"a": {"events": [{"time": 0, "name": "boom"}]}}})",
               "animations.a.events[0].name: \"boom\" is not listed under \"events\""},
        Broken{"{" BONES
               R"(, "animations": {"a": {"bones": {"arm": {"rotate": [{"time": -1}]}}}}})",
               "animations.a.bones.arm.rotate[0].time: must not be negative"},
        Broken{"{" BONES R"(, "animations": {"a": {"bones": {"arm": {"rotate":
               [{"time": 0, "curve": "bezier"}]}}}}})",
               "animations.a.bones.arm.rotate[0].curve: \"bezier\" is not a curve"},
        Broken{"{" BONES R"(, "animations": {"a": {"bones": {"arm": {"shear": []}}}}})",
               "animations.a.bones.arm.shear: is not a bone timeline"}));

}  // namespace
