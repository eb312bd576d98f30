// Stat scaling and the object pools: keyed by kind, by unit, and the plain pool.

#include <gtest/gtest.h>

#include "battle/LogicAPI.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using namespace Kolvar;
using Platform::ComponentBase;

namespace {

// Fighter has no inSide flag while Listed has one, and both go through the same GetClone(list,
// id), so the keyed pool has to accept members with and without it.
struct Fighter : ComponentBase<Fighter> {
    int id = 0;
};

// A unit of the battle: it may have finished dying (inactive) before it left its side list.
struct Listed : ComponentBase<Listed> {
    int id = 0;
    bool inSide = false;
};

// The pool of bars is keyed by the target pointer, not by an id.
struct Bar : ComponentBase<Bar> {
    Fighter* target = nullptr;
};

class Pools : public KolvarTest::EngineFixture {
  protected:
    template <class T>
    T* Member(const std::string& name, bool active) {
        GameObject* o = Make(name, parent);
        o->SetActive(active);
        return o->AddComponent<T>();
    }
    Fighter* Kind(int id, bool active) {
        auto* f = Member<Fighter>("Unit" + std::to_string(id), active);
        f->id = id;
        return f;
    }
    // Built anew for each test, since gtest constructs a fresh fixture every time; members made
    // through Member share it, so a test can compare a copy's parent with it.
    GameObject* parent = Make("Field");
};

TEST(StatScaling, IsTheProductOfBaseRankAndLevel) {
    EXPECT_EQ(LogicAPI::GetHp(120, 2, 3), 720);
    EXPECT_EQ(LogicAPI::GetDamage(15, 1, 1), 15);
    // A negative base is multiplied like any other and not clamped to zero: -5 * 2 * 1 = -10.
    EXPECT_EQ(LogicAPI::GetHp(-5, 2, 1), -10);
}

TEST_F(Pools, KeyedPoolTakesAFreeMemberOfTheKindOrCopiesOne) {
    // Both members are free and kind 3 comes first, so getting list[1] shows that the id decides,
    // not the first free place.
    std::vector<Fighter*> list{Kind(3, false), Kind(7, false)};
    Fighter* seven = LogicAPI::GetClone(list, 7);
    EXPECT_EQ(seven, list[1]);
    EXPECT_TRUE(seven->gameObject()->activeSelf());
    // The only kind-7 member is active since the first call, so this one has to append a copy at
    // index 2.
    Fighter* again = LogicAPI::GetClone(list, 7);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(again, list[2]);
    EXPECT_EQ(again->id, 7);
    EXPECT_EQ(again->gameObject()->parent(), parent);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(Pools, KeyedPoolNeverHandsOutAnotherKind) {
    std::vector<Fighter*> list{Kind(3, false), Kind(7, true)};
    Fighter* seven = LogicAPI::GetClone(list, 7);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(seven->id, 7);
    EXPECT_FALSE(list[0]->gameObject()->activeSelf()) << "the free kind-3 member is not used";
    // Callers cannot rely on the returned id being the one they asked for when the pool holds no
    // member of that kind.
    Fighter* nine = LogicAPI::GetClone(list, 9);
    EXPECT_EQ(nine->id, 3) << "an unknown kind copies element 0 and keeps its kind";
    EXPECT_EQ(list.size(), 4u);
}

TEST_F(Pools, AUnitStillInItsSideListIsNotFreeThoughItsDeathHasEnded) {
    Listed* dead = Member<Listed>("Unit", false);
    dead->id = 4;
    dead->inSide = true;
    std::vector<Listed*> list{dead};
    Listed* taken = LogicAPI::GetClone(list, 4);
    EXPECT_NE(taken, dead) << "one unit object would stand in a side list twice";
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(dead->gameObject()->activeSelf());
    // The copy is now inactive but listed, the state the dead unit was in, which leaves the dead
    // unit as the only free member once its flag is cleared.
    taken->gameObject()->SetActive(false);
    taken->inSide = true;
    dead->inSide = false;  // the battle took it out of its list
    EXPECT_EQ(LogicAPI::GetClone(list, 4), dead);
}

TEST_F(Pools, NewMembersStartAtTheWorldOrigin) {
    // The offsets tell the cases apart: a copy keeping the model's local place would stand at 15,
    // 25, 5, and one at the parent's origin at 10, 20, 0.
    parent->SetLocalPosition({10, 20, 0});
    Fighter* model = Kind(1, true);
    model->gameObject()->SetLocalPosition({5, 5, 5});
    std::vector<Fighter*> list{model};
    Fighter* copy = LogicAPI::GetClone(list, 1);
    EXPECT_EQ(copy->gameObject()->Position(), (Vec3{0, 0, 0}));
}

TEST_F(Pools, BarPoolShowsOneBarPerUnit) {
    Fighter* a = Kind(1, true);
    Fighter* b = Kind(2, true);
    Bar* shown = Member<Bar>("Bar", true);
    shown->target = a;
    std::vector<Bar*> bars{shown};
    EXPECT_EQ(LogicAPI::GetClone(bars, a), shown);
    // The only bar is active and shows a, so nothing can be reused for b and the pool grows.
    Bar* forB = LogicAPI::GetClone(bars, b);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(forB, bars[1]);
    EXPECT_FALSE(forB->gameObject()->activeSelf()) << "a new bar comes inactive";
    // A free bar is handed out as it is: not activated.
    EXPECT_EQ(LogicAPI::GetClone(bars, b), forB);
    EXPECT_FALSE(forB->gameObject()->activeSelf());
}

TEST_F(Pools, PlainPoolAndRefresh) {
    // Both members are active, so the plain pool has nothing free and must copy.
    std::vector<Fighter*> list{Kind(1, true), Kind(2, true)};
    Fighter* extra = Ez::GetClone(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(extra, list[2]);
    EXPECT_EQ(extra->id, 1) << "a copy of element 0";
    Ez::Refresh(list);
    for (Fighter* f : list)
        EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(Ez::GetClone(list), list[0]);
    // With no element 0 there is nothing to copy, so both pools throw instead of returning null.
    std::vector<Fighter*> empty;
    EXPECT_THROW(Ez::GetClone(empty), std::out_of_range);
    EXPECT_THROW(LogicAPI::GetClone(empty, 1), std::out_of_range);
}

TEST_F(Pools, AFreeMemberComesBackUnderThePoolsParentKeepingItsWorldPosition) {
    Fighter* model = Kind(1, true);
    Fighter* f = Kind(1, false);
    GameObject* elsewhere = Make("Elsewhere");
    elsewhere->SetLocalPosition({300, 0, 0});
    std::vector<Fighter*> list{model, f};
    f->gameObject()->SetParent(elsewhere, false);
    f->gameObject()->SetLocalPosition({1, 2, 0});
    EXPECT_EQ(Ez::GetClone(list), f);
    EXPECT_EQ(f->gameObject()->parent(), parent);
    // 300 from the old parent plus the local 1 gives 301; Field stands at the origin.
    EXPECT_EQ(f->gameObject()->Position(), (Vec3{301, 2, 0}));
}

}  // namespace

namespace {

// A pool member that counts how often the pool looks at it.
struct Counted : ComponentBase<Counted> {
    int id = 0;
    // Shared by all Counted members, so it must be reset before each measured loop.
    static inline long looks = 0;
    // Hides the base's method rather than overriding it, so only calls made through the Counted
    // type are counted.
    GameObject* gameObject() const {
        ++looks;
        return ComponentBase<Counted>::gameObject();
    }
};

// Filling a refreshed pool of n members (a wave of n entries in the editor, n units due in one
// battle frame) looks at each member a few times, not n times each: 40,000 entries took 6.4 s.
TEST_F(Pools, FillingAPoolInARowLooksAtEachMemberOnce) {
    constexpr long n = 2000;
    std::vector<Counted*> list;
    for (long i = 0; i < n; ++i) {
        list.push_back(Member<Counted>("Member", false));
        list.back()->id = static_cast<int>(i % 2);
    }

    Counted::looks = 0;
    // The search position is carried from call to call. Starting at 0 each time would pass every
    // member already taken, about 2000 * 2001 / 2 = 2,001,000 looks against the 8,000 allowed.
    size_t from = 0;
    for (long i = 0; i < n; ++i)
        ASSERT_EQ(Ez::GetClone(list, from), list[static_cast<size_t>(i)]);
    EXPECT_LE(Counted::looks, 4 * n);

    // Refreshing comes before the reset so that its own looks stay out of the count.
    Ez::Refresh(list);
    Counted::looks = 0;
    // Each kind needs its own position: kind 1 is taken at i + 1 first, and a shared position
    // would by then have passed the kind-0 member at i.
    size_t fromZero = 0, fromOne = 0;
    for (long i = 0; i < n; i += 2) {
        ASSERT_EQ(LogicAPI::GetClone(list, 1, fromOne), list[static_cast<size_t>(i + 1)]);
        ASSERT_EQ(LogicAPI::GetClone(list, 0, fromZero), list[static_cast<size_t>(i)]);
    }
    EXPECT_LE(Counted::looks, 6 * n);
}

}  // namespace
