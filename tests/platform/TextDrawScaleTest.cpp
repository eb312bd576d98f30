// How a backend sizes a made text in its box: enlarged beyond the largest font size it makes,
// smaller when wider than its box, and never to nothing on an empty box or text.

#include <gtest/gtest.h>

#include "platform/ui/Text.h"

using namespace Platform;

TEST(TextDrawScale, FitsTheBoxAndGrowsPastTheLargestSize) {
    struct Case {
        const char* what;
        float wanted;
        int made;
        float width, boxWidth, scale;
    };
    const Case cases[] = {
        {"fits as made", 20, 20, 80, 100, 1},
        {"exactly as wide as the box", 20, 20, 100, 100, 1},
        {"wider than its box: shrunk to the box", 20, 20, 150, 100, 100.0f / 150},
        {"beyond the largest size: enlarged", 300, 150, 40, 200, 2},
        {"enlarged but then too wide: the box wins", 300, 150, 80, 100, 100.0f / 80},
        {"a box of no width leaves the size alone", 20, 20, 150, 0, 1},
        {"an empty text leaves the size alone", 20, 20, 0, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TextDrawScale(c.wanted, c.made, c.width, c.boxWidth), c.scale) << c.what;
}
