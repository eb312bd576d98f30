// A spawn button's texts and size on a phone: long names on two lines at the gap nearest their
// middle (counted in code points, never cutting one), "Unlocks at level N" with its last word
// down beside the number, and the row's growth by the display's size.

#include <gtest/gtest.h>

#include <string>

#include "looks/SpawnButtonView.h"
#include "looks/SpawnGateView.h"
#include "looks/SpawnRowFit.h"

using namespace Kolvar;

TEST(SpawnButtonTexts, LongNamesBreakAtTheGapNearestTheMiddle) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Footman", "Footman"},
        {"Crossbowman", "Crossbowman"},    // one word: kept whole
        {"Lính lựu đạn", "Lính lựu đạn"},  // 12 code points, 17 bytes
        {"Kỵ binh trinh sát", "Kỵ binh\ntrinh sát"},
        {"Chằn tinh công thành", "Chằn tinh\ncông thành"},
        {"Averyveryverylongname", "Averyveryverylongname"},  // no gap
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpawnButtonView::NameLines(c.name), c.shown) << c.name;
}

TEST(SpawnButtonTexts, TheLockTakesTwoLines) {
    EXPECT_EQ(SpawnGateView::LockCaption("Unlocks at level", 4), "Unlocks at\nlevel 4");
    EXPECT_EQ(SpawnGateView::LockCaption("Mở khóa ở cấp", 12), "Mở khóa ở\ncấp 12");
    EXPECT_EQ(SpawnGateView::LockCaption("Locked", 3), "Locked 3");
}

TEST(SpawnButtonTexts, TheRowGrowsOnlyOnASmallDisplay) {
    const struct {
        Platform::Vec2 screen;
        float points;
        int count;
        float scale;
    } cases[] = {
        {{1920, 1080}, 1, 8, 1},                  // a desktop
        {{2400, 1080}, 1, 8, 1},                  // a screenshot at a phone's pixels
        {{2337, 1080}, 390.0f / 1080, 0, 1},      // no buttons
        {{2337, 1080}, 390.0f / 1080, 3, 1.45f},  // few buttons: at most
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpawnRowFit::ScaleFor(c.screen, c.points, c.count), c.scale)
            << c.screen.x << " x " << c.screen.y << " at " << c.points;
    // Eight kinds at 844 x 390: across the screen less the safe sides, 15 apart.
    const float eight = SpawnRowFit::ScaleFor({2337, 1080}, 390.0f / 1080, 8);
    EXPECT_NEAR(eight * 200 + 15, (2337 - 2 * 130) / 8.0f, 0.01f);
}
