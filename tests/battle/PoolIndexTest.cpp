// The indexes beside the battle's pools choose exactly the member the walk over the pool
// chooses, whoever switches members off, also when a pool was filled behind their back.

#include <gtest/gtest.h>

#include <vector>

#include "battle/HPBar.h"
#include "battle/LogicAPI.h"
#include "battle/PoolIndex.h"
#include "battle/Unit.h"
#include "support/EngineFixture.h"
#include "util/Ez.h"

using namespace Kolvar;
using Platform::ComponentBase;
using Platform::GameObject;

namespace {

struct Fighter : ComponentBase<Fighter> {
    int id = 0;
};

struct Plain : ComponentBase<Plain> {};

// A unit of the battle: it may have finished dying (inactive) before it left its side list.
struct Listed : ComponentBase<Listed> {
    int id = 0;
    bool inSide = false;
};

// A small generator of the test's own, so that the sequences do not depend on the library.
struct Dice {
    unsigned seed;
    unsigned operator()(unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    }
};

class PoolIndexes : public KolvarTest::EngineFixture {
  protected:
    template <class T>
    T* Member(bool active) {
        GameObject* o = Make("Member", parent);
        o->SetActive(active);
        return o->AddComponent<T>();
    }
    template <class T>
    static std::vector<T*> Active(const std::vector<T*>& list) {
        std::vector<T*> out;
        for (T* m : list)
            if (m->gameObject()->activeSelf()) out.push_back(m);
        return out;
    }
    GameObject* parent = Make("Field");
};

// The walk's choice of a free member of kind id (nullptr: it makes a new one).
Fighter* WalkedKind(const std::vector<Fighter*>& list, int id) {
    for (Fighter* f : list)
        if (!f->gameObject()->activeSelf() && f->id == id) return f;
    return nullptr;
}

TEST_F(PoolIndexes, KindsGiveTheFirstFreeMemberOfTheKindOrACopyOfItsFirstMember) {
    std::vector<Fighter*> list;
    for (int i = 0; i < 6; ++i) {
        list.push_back(Member<Fighter>(i % 2 == 0));
        list.back()->id = 1 + i % 3;
    }
    KindIndex<Fighter> index;
    index.Read(list);
    Dice dice{11};
    for (int step = 0; step < 3000; ++step) {
        if (dice(3) == 0) {
            // A member goes back to the pool however it is switched off (a death, a hit).
            std::vector<Fighter*> active = Active(list);
            if (!active.empty())
                active[dice(static_cast<unsigned>(active.size()))]->gameObject()->SetActive(false);
            continue;
        }
        const int id = 1 + static_cast<int>(dice(4));  // kind 4 is in no member
        Fighter* walked = WalkedKind(list, id);
        int modelId = list[0]->id;
        for (Fighter* f : list)
            if (f->id == id) {
                modelId = id;
                break;
            }
        const size_t before = list.size();
        Fighter* taken = index.Take(list, id);
        ASSERT_TRUE(taken->gameObject()->activeSelf());
        if (walked) {
            ASSERT_EQ(taken, walked) << "step " << step;
            ASSERT_EQ(list.size(), before);
        } else {
            ASSERT_EQ(list.size(), before + 1) << "step " << step;
            ASSERT_EQ(taken, list.back());
            ASSERT_EQ(taken->id, modelId) << "a copy of the kind's first member, else of element 0";
            ASSERT_EQ(taken->gameObject()->parent(), parent);
        }
        if (step == 1500) {
            // Filled behind the index's back: it reads the pool again.
            list.push_back(Ez::NewMember(list, list[1]));
        }
    }
    EXPECT_GT(list.size(), 6u);
}

TEST_F(PoolIndexes, AUnitStillInItsSideListIsNotFreeThoughItsDeathHasEnded) {
    Listed* unit = Member<Listed>(true);
    unit->id = 4;
    unit->inSide = true;
    std::vector<Listed*> list{unit};
    KindIndex<Listed> index;
    index.Read(list);
    unit->gameObject()->SetActive(false);  // its death ended first
    Listed* taken = index.Take(list, 4);
    EXPECT_NE(taken, unit) << "one unit object would stand in a side list twice";
    ASSERT_EQ(list.size(), 2u);
    taken->inSide = true;
    unit->inSide = false;  // the battle took it out of its list
    index.LeftSide(unit);
    EXPECT_EQ(index.Take(list, 4), unit);
}

TEST_F(PoolIndexes, BarsGiveTheBarShowingTheUnitElseTheFirstFreeOneAsItIs) {
    // Many units, so that the table of bars by unit has entries that collide and leave.
    std::vector<Unit*> units;
    for (int i = 0; i < 300; ++i)
        units.push_back(Member<Unit>(true));
    std::vector<HPBar*> list{Member<HPBar>(false)};
    HPBarIndex index;
    index.Read(list);
    Dice dice{5};
    for (int step = 0; step < 20000; ++step) {
        if (dice(2) == 0) {
            // Bars hide when their time is up.
            std::vector<HPBar*> active = Active(list);
            if (!active.empty())
                active[dice(static_cast<unsigned>(active.size()))]->gameObject()->SetActive(false);
            continue;
        }
        Unit* unit = units[dice(static_cast<unsigned>(units.size()))];
        // The walk: the active bar showing the unit, else the first inactive one.
        HPBar* walked = nullptr;
        for (HPBar* bar : list)
            if (bar->gameObject()->activeSelf() && bar->target == unit)
                walked = walked ? walked : bar;
        for (HPBar* bar : list)
            if (!walked && !bar->gameObject()->activeSelf()) walked = bar;
        const size_t before = list.size();
        HPBar* taken = index.Take(list, unit);
        if (walked) {
            ASSERT_EQ(taken, walked) << "step " << step;
        } else {
            ASSERT_EQ(list.size(), before + 1) << "step " << step;
            ASSERT_EQ(taken, list.back());
            ASSERT_FALSE(taken->gameObject()->activeSelf()) << "a new bar is handed out inactive";
        }
        // What HPBar::Show does to the pool: the bar shows the unit and is active.
        taken->target = unit;
        taken->gameObject()->SetActive(true);
    }
    EXPECT_GT(list.size(), 30u);
    EXPECT_LT(list.size(), units.size()) << "bars that hid were used again";
}

TEST_F(PoolIndexes, PlainPoolsGiveTheFirstFreeMemberActivated) {
    std::vector<Plain*> list{Member<Plain>(true), Member<Plain>(false), Member<Plain>(false)};
    FreeIndex<Plain> index;
    index.Read(list);
    EXPECT_EQ(index.Take(list), list[1]);
    list[0]->gameObject()->SetActive(false);
    EXPECT_EQ(index.Take(list), list[0]) << "the member switched off is seen at once";
    EXPECT_EQ(index.Take(list), list[2]);
    Plain* made = index.Take(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(made, list[3]);
    EXPECT_TRUE(made->gameObject()->activeSelf());
    // A member watched by another index now: the index reads the pool again.
    list[1]->gameObject()->SetActive(false);
    list[1]->gameObject()->SetActiveWatch(nullptr, 0);
    list[2]->gameObject()->SetActive(false);
    EXPECT_EQ(index.Take(list), list[1]);
    EXPECT_EQ(index.Take(list), list[2]);
    std::vector<Plain*> empty;
    EXPECT_THROW(index.Take(empty), std::out_of_range);
}

}  // namespace
