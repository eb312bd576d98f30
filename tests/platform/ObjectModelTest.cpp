// The object model: copying subtrees, active state, hierarchy and deferred destruction.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A controller that refers to a child of its own template (inside) and to a shared object
// (outside), like a unit's animation controller and its battle field.
struct Controller : ComponentBase<Controller> {
    GameObject* attackPoint = nullptr;
    Component* anim = nullptr;
    GameObject* field = nullptr;
    std::vector<GameObject*> markers;
    int speed = 0;
    // Copied along with the other fields, so a copy goes on counting from the original's number
    // instead of from 0.
    int created = 0;
    void OnCreate() override { ++created; }
    // Pointers handed to the visitor are redirected when they lead into the copied subtree. A new
    // pointer field must be added here, or a copy would keep pointing at the template's object.
    // Plain values such as speed need no visit.
    void VisitReferences(ReferenceVisitor& visit) override {
        visit(attackPoint);
        visit(anim);
        visit(field);
        visit(markers);
    }
};

struct Marker : ComponentBase<Marker> {
    int value = 0;
};

struct Recorder : ComponentBase<Recorder> {
    // Must be set before the first hook runs, because OnEnable already writes through it. The
    // tests therefore fill it in AddComponentWith's callback and not after the component is added.
    std::vector<std::string>* out = nullptr;
    std::string tag;
    void OnEnable() override { out->push_back(tag + ":enable"); }
    void OnDisable() override { out->push_back(tag + ":disable"); }
    void OnStart() override { out->push_back(tag + ":start"); }
    void OnUpdate() override { out->push_back(tag + ":update"); }
    void OnDestroy() override { out->push_back(tag + ":destroy"); }
};

class ObjectModel : public KolvarTest::EngineFixture {
  protected:
    std::vector<std::string>& log = events;
};

// The tree is Field > Knight > Visual > AttackPoint, and Knight is what gets copied. Visual and
// AttackPoint are inside the copy, while Field is its parent and so outside.
TEST_F(ObjectModel, CopyRemapsReferencesInsideTheTemplateAndKeepsOthers) {
    GameObject* field = Make("Field");
    GameObject* templ = Make("Knight", field);
    GameObject* visual = Make("Visual", templ);
    GameObject* point = Make("AttackPoint", visual);
    auto* marker = visual->AddComponent<Marker>();
    marker->value = 7;
    // The controller sits on a child, not on the template's root.
    auto* ctrl = visual->AddComponent<Controller>();
    ctrl->attackPoint = point;
    ctrl->anim = marker;
    ctrl->field = field;
    // One entry inside the template and one outside, so a list has to be remapped entry by entry.
    ctrl->markers = {point, field};
    ctrl->speed = 120;
    templ->SetLocalPosition({5, 6, 7});

    GameObject* copy = Instantiate(*templ, field);
    auto* copyCtrl = copy->GetChild(0)->GetComponent<Controller>();
    ASSERT_EQ(field->GetChild(1), copy);
    ASSERT_NE(copyCtrl, nullptr);
    // The controller sits on Visual, so this copies Visual and what is below it, not Knight, and
    // puts the result directly under Field.
    EXPECT_EQ(Instantiate(ctrl, field)->gameObject()->parent(), field)
        << "copying by component copies that component's object";

    ASSERT_NE(copyCtrl, ctrl);
    EXPECT_EQ(copyCtrl->gameObject(), copy->GetChild(0));
    EXPECT_EQ(copyCtrl->attackPoint, copy->GetChild(0)->GetChild(0));
    EXPECT_EQ(copyCtrl->anim, copy->GetChild(0)->GetComponent<Marker>());
    // The pointer leads to the copy's own Marker, which took over the value 7 from the original.
    EXPECT_EQ(static_cast<Marker*>(copyCtrl->anim)->value, 7);
    EXPECT_EQ(copyCtrl->field, field);
    EXPECT_EQ(copyCtrl->markers[0], copy->GetChild(0)->GetChild(0));
    EXPECT_EQ(copyCtrl->markers[1], field);
    EXPECT_EQ(copyCtrl->speed, 120);
    // The original's OnCreate made the count 1. The copy takes over that 1 and its own OnCreate
    // raises it to 2.
    EXPECT_EQ(copyCtrl->created, 2) << "a copy runs OnCreate once more on its own component";
    EXPECT_EQ(copy->LocalPosition(), (Vec3{5, 6, 7}));
    EXPECT_EQ(ctrl->attackPoint, point) << "the template is unchanged";
}

TEST_F(ObjectModel, ActiveStateFollowsParentsAndNotifiesOnce) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    auto* rec = child->AddComponentWith<Recorder>([&](Recorder& r) {
        r.out = &log;
        r.tag = "c";
    });
    ASSERT_EQ(log, (std::vector<std::string>{"c:enable"}));
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    root->SetActive(true);    // the child's own flag is still off
    child->SetActive(true);
    // Of the four SetActive calls two notify: the parent going off, and the child's own flag
    // coming back on. The two between them leave the child inactive in the hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"c:enable", "c:disable", "c:enable"}));
    rec->SetEnabled(false);
    EXPECT_EQ(log.back(), "c:disable");
}

TEST_F(ObjectModel, StartRunsOnceBeforeTheFirstUpdateAndWaitsForActivation) {
    GameObject* o = Make("O");
    // Switched off before the component is added, so adding it does not call OnEnable and the log
    // stays empty through the first step.
    o->SetActive(false);
    o->AddComponentWith<Recorder>([&](Recorder& r) {
        r.out = &log;
        r.tag = "a";
    });
    Step();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "a:start", "a:update", "a:update"}));
}

TEST_F(ObjectModel, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    struct Killer : ComponentBase<Killer> {
        GameObject* victim = nullptr;
        void OnUpdate() override { Destroy(victim); }
    };
    // A comes before B in the hierarchy, so the destruction is asked for before B's turn to update
    // in the same frame. An immediate destruction would leave no "b:update" in the log.
    a->AddComponent<Killer>()->victim = b;
    b->AddComponentWith<Recorder>([&](Recorder& r) {
        r.out = &log;
        r.tag = "b";
    });
    Step();
    // B still updated in the frame its destruction was asked for, then went away.
    EXPECT_EQ(log, (std::vector<std::string>{"b:enable", "b:start", "b:update", "b:disable",
                                             "b:destroy"}));
    EXPECT_EQ(scene().RootCount(), 1);
}

TEST_F(ObjectModel, ReparentingKeepsWorldPositionAndSiblingOrder) {
    GameObject* a = Make("A");
    a->SetLocalPosition({100, 0, 0});
    a->SetLocalScale({2, 2, 1});
    GameObject* b = Make("B");
    GameObject* c = Make("C", b);
    c->SetLocalPosition({10, 20, 0});
    c->SetParent(a, true);
    EXPECT_EQ(c->Position(), (Vec3{10, 20, 0}));
    // World (10, 20) under a parent at (100, 0) with scale 2 gives (10 - 100) / 2 = -45 and (20 -
    // 0) / 2 = 10.
    EXPECT_EQ(c->LocalPosition(), (Vec3{-45, 10, 0}));
    GameObject* d = Make("D", a);
    EXPECT_EQ(d->GetSiblingIndex(), 1);
    // D moves in front of C, which shifts from index 0 to 1.
    d->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), d);
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    // C is already a child of A, so putting A under it would close a loop in the hierarchy.
    EXPECT_THROW(a->SetParent(c), std::logic_error);
    d->SetParent(a);  // the same parent again keeps the order
    EXPECT_EQ(a->GetChild(0), d);
}

}  // namespace
