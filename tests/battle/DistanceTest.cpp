// The frame clock, position helpers and distance tests the battle's geometry rests on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/LogicAPI.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using namespace Kolvar;
using Platform::ComponentBase;

namespace {

// Bare components stand in for units so that the geometry and clock helpers can be checked on
// exact edge values.
struct Dot : ComponentBase<Dot> {};

class Distance : public KolvarTest::EngineFixture {
  protected:
    // Sets the local position, which is also the world position only while the field stays at the
    // origin.
    Dot* At(float x, float y, float z = 0) {
        auto* d = Make("Dot", field)->AddComponent<Dot>();
        d->gameObject()->SetLocalPosition({x, y, z});
        return d;
    }
    GameObject* field = Make("Field");
};

TEST_F(Distance, OneAxisGapsAreStrict) {
    Dot* a = At(0, 0);
    Dot* b = At(0, 10);
    // Out means a gap greater than the limit: a gap of 10 is not out at 10 but is out at 9.
    EXPECT_FALSE(LogicAPI::OutDistanceX(a, b, 0));
    EXPECT_FALSE(LogicAPI::OutDistanceY(a, b, 10));
    EXPECT_TRUE(LogicAPI::OutDistanceY(a, b, 9));
}

TEST_F(Distance, PlanarDistanceIgnoresDepthAndIsInclusive) {
    Dot* a = At(0, 0, 0);
    // A 3-4-5 triangle in the plane; counting the depth of 100 would put the dots far beyond 5.
    Dot* b = At(3, 4, 100);
    EXPECT_TRUE(Ez::OnDistance(a, b, 5));
    EXPECT_FALSE(Ez::OutDistance(a, b, 5));
    EXPECT_TRUE(Ez::OutDistance(a, b, 4.99f));
    EXPECT_TRUE(Ez::OnDistance(a, Vec3{3, 4, -50}, 5));
    EXPECT_FALSE(Ez::OnDistance(a, Vec3{3, 4.01f, 0}, 5));
}

TEST_F(Distance, EllipseBoundaryIsInside) {
    Dot* centre = At(0, 0);
    struct Case {
        float x, y;
        bool inside;
    };
    // With radii 100 and 50, (60, 30) gives 0.36 + 0.36 = 0.72 and is inside, while (90, 30) gives
    // 0.81 + 0.36 = 1.17 and is outside.
    const Case cases[] = {{100, 0, true}, {0, 50, true},   {0, 51, false},
                          {60, 30, true}, {90, 30, false}, {-100, 0, true}};
    for (const Case& c : cases) {
        Dot* p = At(c.x, c.y);
        EXPECT_EQ(Ez::OnEllipse(p, centre, 100, 50), c.inside) << c.x << "," << c.y;
    }
    // A point on the centre has zero offset, so only the radius check can refuse it; squaring
    // alone would accept -1.
    Dot* same = At(0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Ez::OnEllipse(same, centre, 0, 50));
    EXPECT_FALSE(Ez::OnEllipse(same, centre, 100, 0));
    EXPECT_FALSE(Ez::OnEllipse(same, centre, nan, 50));
    EXPECT_FALSE(Ez::OnEllipse(same, centre, -1, 50));
}

TEST_F(Distance, TimeModScalesTheFrameDelta) {
    backend.SetDt(0.5f);
    Step();
    EXPECT_FLOAT_EQ(Ez::TimeMod(), 0.5f);
    ManagerGame::TIME_SCALE = 0;
    EXPECT_EQ(Ez::TimeMod(), 0.0f);
    // The scale is static and would leave later tests with a frozen clock.
    ManagerGame::TIME_SCALE = 1;
}

TEST_F(Distance, AccessorsChangeOneCoordinate) {
    Dot* d = At(1, 2, 3);
    Ez::AddLposX(d, 10);
    Ez::AddLposY(d, -2);
    Ez::SetLposX(d, Ez::GetLpos(d).x + 1);
    EXPECT_EQ(Ez::GetLpos(d), (Vec3{12, 0, 3}));
    field->SetLocalPosition({100, 0, 0});
    // SetPos takes a world position, so under a field at x 100 the local x becomes 0.
    Ez::SetPos(d, {100, 50, 0});
    EXPECT_EQ(Ez::GetLpos(d), (Vec3{0, 50, 0}));
}

}  // namespace
