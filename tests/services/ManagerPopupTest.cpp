// The popup layer: reuse by type, copies stacked in request order, the shadow beneath the
// topmost popup, Hide<T>, and the message dialog's one- and two-button forms, its picture and
// close button; the developer panel.

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SaveFolder.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/PopupCheat.h"
#include "services/popups/PopupMessage.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::GameObject;
using Platform::Image;
using Platform::Text;
using Platform::Vec2;

namespace {

// Builds a small screen by hand: a full-size button at the back and above it a popup layer with a
// decoration, a shadow and one hidden message dialog. CreateManager is a separate call because the
// manager collects the popups that exist when it is created, so tests add theirs first. Showing a
// popup then goes through the manager, which reuses or copies a dialog, moves it to the top and
// places the shadow below it. The tests read sibling indices and tap buttons to see the result.
class ManagerPopupTest : public KolvarTest::EngineFixture {
  protected:
    ManagerPopupTest() {
        canvas = Make("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        // Fills the screen and is created before the layer, so it lies beneath and receives each
        // tap that nothing above it takes.
        behind = MakeButton(Make("Screen", canvas), "Behind", {0, 0}, {1920, 1080});
        behind->OnClick([this] { ++behindClicks; });
        layer = Make("Popups", canvas);
        // A child without a popup, which the manager has to pass over. It takes no taps, so it
        // cannot be what keeps them from the button behind.
        Make("Decor", layer)->AddComponent<Image>()->raycastTarget = false;
        shadow = Make("Shadow", layer);
        shadow->AddComponent<Image>()->size = {1920, 1080};
        message = MakeMessage(layer);
    }
    void CreateManager() {
        manager = layer->AddComponentWith<ManagerPopup>(
            [this](ManagerPopup& m) { m.imgShadow = shadow; });
    }
    EasyButton* MakeButton(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
        GameObject* o = Make(name, parent);
        o->SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<Image>()->size = size;
        Text* caption = Make("Caption", o)->AddComponent<Text>();
        return o->AddComponentWith<EasyButton>([caption](EasyButton& b) { b.txt = caption; });
    }
    PopupMessage* MakeMessage(GameObject* parent) {
        GameObject* o = Make("Message", parent);
        o->AddComponent<Image>()->size = {800, 500};
        Text* title = Make("Title", o)->AddComponent<Text>();
        title->text = "Authored";
        Image* picture = Make("Picture", o)->AddComponent<Image>();
        Text* content = Make("Content", o)->AddComponent<Text>();
        EasyButton* ok = MakeButton(o, "OK", {-150, -150}, {200, 80});
        EasyButton* cancel = MakeButton(o, "Cancel", {150, -150}, {200, 80});
        EasyButton* close = MakeButton(o, "Close", {350, 200}, {60, 60});
        // Made inactive before the popup component is added, so the dialog starts hidden and the
        // first request can reuse it.
        o->SetActive(false);
        return o->AddComponentWith<PopupMessage>([&](PopupMessage& p) {
            p.btnClose = close;
            p.txtTitle = title;
            p.img = picture;
            p.txtContent = content;
            p.btnOK = ok;
            p.btnCancel = cancel;
        });
    }
    // Taps a button where it is on the screen.
    void Click(EasyButton* b) {
        const Platform::Vec3 p = b->gameObject()->Position();
        // Shifts from positions around the screen's centre to tap coordinates: the OK button at
        // (-150, -150) is tapped at (810, 390).
        backend.input().Tap({p.x + 960, p.y + 540});
        Step();
    }
    static int Index(const Platform::Component* c) { return c->gameObject()->GetSiblingIndex(); }
    static bool Shows(const Platform::Component* c) { return c->gameObject()->activeSelf(); }
    int ShadowIndex() const { return shadow->GetSiblingIndex(); }
    // Index of the last child, which is drawn in front of its siblings.
    int Top() const { return layer->ChildCount() - 1; }
    static PopupMessage* ShowOneButton(const std::string& text, PopupMessage::Action ok = {}) {
        // A null cancel action selects the one-button form; the caption "Cancel" is still passed
        // on to the hidden button.
        return PopupMessage::Show(text, "", nullptr, std::move(ok), "OK", nullptr, "Cancel");
    }

    GameObject* canvas;
    GameObject* layer;
    GameObject* shadow;
    EasyButton* behind;
    int behindClicks = 0;
    PopupMessage* message;
    ManagerPopup* manager = nullptr;
};

TEST_F(ManagerPopupTest, ManagerListsTheDirectChildrensPopupsAndHidesTheShadow) {
    MakeMessage(Make("Group", layer));  // deeper: not listed
    CreateManager();
    EXPECT_EQ(ManagerPopup::Instance, manager);
    EXPECT_EQ(manager->listPops, std::vector<Popup*>{message});
    // The shadow was created active, so it is the manager that hides it.
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(ManagerPopupTest, ShowingReusesTheHiddenDialogOnTopDirectlyAboveTheShadow) {
    CreateManager();
    // Moved off centre so that the position check below can only pass if showing resets it.
    message->gameObject()->SetLocalPosition({120, 80, 0});
    PopupMessage* shown = ShowOneButton("hello");
    EXPECT_EQ(shown, message);
    EXPECT_EQ(manager->listPops.size(), 1u);
    EXPECT_TRUE(Shows(message));
    EXPECT_EQ(Index(message), Top());
    EXPECT_TRUE(shadow->activeSelf());
    // The shadow moves up together with the dialog, ahead of other children of the layer.
    EXPECT_EQ(ShadowIndex(), Top() - 1);
    EXPECT_EQ(message->gameObject()->LocalPosition(), (Platform::Vec3{0, 0, 0}));
    EXPECT_EQ(message->txtContent->text, "hello");
}

TEST_F(ManagerPopupTest, SecondDialogIsACopyAboveTheFirstAndTheShadowFollowsHides) {
    CreateManager();
    ShowOneButton("first");
    // The only dialog is in use, so a second request has to copy it.
    PopupMessage* copy = ShowOneButton("second");
    ASSERT_NE(copy, message);
    EXPECT_EQ(manager->listPops, (std::vector<Popup*>{message, copy}));
    EXPECT_EQ(copy->gameObject()->parent(), layer);
    EXPECT_EQ(Index(copy), Top());
    EXPECT_EQ(ShadowIndex(), Top() - 1);
    // From the top down the order is copy, shadow, first dialog, so the first is at Top() - 2.
    EXPECT_EQ(Index(message), Top() - 2) << "shadow between the two";
    EXPECT_EQ(message->txtContent->text, "first");

    copy->Hide();
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(ShadowIndex(), Index(message) - 1) << "directly beneath the first";
    message->Hide();
    EXPECT_FALSE(shadow->activeSelf());

    // Hidden popups are reused in list order; copies are kept.
    EXPECT_EQ(ShowOneButton("third"), message);
    // "third" has taken the original, which makes the copy the next hidden dialog in the list and
    // spares a third one.
    EXPECT_EQ(ShowOneButton("fourth"), copy);
    EXPECT_EQ(manager->listPops.size(), 2u);
}

TEST_F(ManagerPopupTest, HideByTypeHidesTheOlderDialogOnly) {
    CreateManager();
    ShowOneButton("older");
    PopupMessage* newer = ShowOneButton("newer");
    // Hiding by type takes the first match in the list, which is the older dialog, even though the
    // newer one is in front.
    ManagerPopup::Hide<PopupMessage>();
    EXPECT_FALSE(Shows(message));
    EXPECT_TRUE(Shows(newer));
    EXPECT_EQ(ShadowIndex(), Index(newer) - 1);

    // No popup of the type: Hide does nothing, GetPop fails and changes nothing.
    const int children = layer->ChildCount();
    ManagerPopup::Hide<PopupCheat>();
    // There is neither a panel to reuse nor one to copy. The checks below make sure that the
    // failure leaves the layer and shadow as they were.
    EXPECT_THROW(ManagerPopup::GetPop<PopupCheat>(), std::runtime_error);
    EXPECT_EQ(layer->ChildCount(), children);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(ShadowIndex(), Index(newer) - 1);
}

TEST_F(ManagerPopupTest, CopyIsTheAuthoredDialogAgainUntilItIsWired) {
    CreateManager();
    // Wires the original with both actions first, so that anything the copy wrongly took over
    // would show up below.
    PopupMessage::Show(
        "first", "Title", nullptr, [] {}, "Yes", [] {}, "No");
    // GetPop hands the copy out before Init has run, which Show would do at once.
    PopupMessage* copy = ManagerPopup::GetPop<PopupMessage>();
    EXPECT_FALSE(copy->init);
    EXPECT_FALSE(copy->actOK);
    EXPECT_FALSE(copy->actCancel);
    EXPECT_FALSE(copy->btnOK->callBack);
    EXPECT_FALSE(copy->btnClose->callBack);
    EXPECT_NE(copy->btnOK, message->btnOK) << "the copy's own buttons";

    // Once wired, the copy's buttons act on the copy.
    copy->Init("second", "", nullptr, nullptr, "OK", nullptr, "Cancel");
    // The copy's close button must hide the copy; a callback still bound to the original would
    // hide the wrong dialog.
    Click(copy->btnClose);
    EXPECT_FALSE(Shows(copy));
    EXPECT_TRUE(Shows(message));
}

TEST_F(ManagerPopupTest, OneButtonDialogRunsItsActionAndCloses) {
    CreateManager();
    // Leaves a title, two captions and a visible second button behind, so the next showing has old
    // state to replace.
    PopupMessage::Show(
        "before", "Earlier", nullptr, [] {}, "Yes", [] {}, "No");
    message->Hide();
    int runs = 0;
    ShowOneButton("text", [&] { ++runs; });
    EXPECT_EQ(message->txtTitle->text, "Earlier") << "an empty title keeps the last one";
    EXPECT_EQ(message->btnOK->Text(), "OK");
    EXPECT_EQ(message->btnCancel->Text(), "Cancel");
    EXPECT_FALSE(Shows(message->btnCancel));
    Click(message->btnOK);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shows(message));
    EXPECT_FALSE(shadow->activeSelf());

    // Without any action the one button just closes.
    ShowOneButton("again");
    // The dialog is the same object as before, so an action left from the last showing would raise
    // the count to 2.
    Click(message->btnOK);
    EXPECT_FALSE(Shows(message));
    EXPECT_EQ(runs, 1);
}

TEST_F(ManagerPopupTest, TwoButtonDialogAfterAOneButtonDialog) {
    CreateManager();
    ShowOneButton("one");
    message->Hide();
    std::vector<std::string> runs;
    PopupMessage::Show(
        "two", "Question", nullptr, [&] { runs.push_back("ok"); }, "Yes",
        [&] { runs.push_back("cancel"); }, "No");
    // The one-button form switched this button off on the same object, so the two-button form has
    // to switch it on again.
    EXPECT_TRUE(Shows(message->btnCancel)) << "visible again";
    EXPECT_EQ(message->txtTitle->text, "Question");
    Click(message->btnOK);
    EXPECT_EQ(runs, std::vector<std::string>{"ok"});
    // With two buttons only Cancel closes the dialog; OK runs its action and leaves closing to the
    // caller.
    EXPECT_TRUE(Shows(message)) << "OK leaves it open";
    Click(message->btnCancel);
    EXPECT_EQ(runs, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_FALSE(Shows(message));
}

TEST_F(ManagerPopupTest, ActionMayFillItsOwnDialogAgain) {
    CreateManager();
    PopupMessage::Show(
        "first", "", nullptr,
        [this] {
            // Init replaces the stored OK action while that action is still running, so the click
            // must not depend on the stored one during the call. Nothing may overwrite the new
            // text or captions afterwards either.
            message->Init(
                "refilled", "", nullptr, [] {}, "A", [] {}, "B");
        },
        "OK", [] {}, "Cancel");
    Click(message->btnOK);
    EXPECT_EQ(message->txtContent->text, "refilled");
    EXPECT_EQ(message->btnOK->Text(), "A");
}

TEST_F(ManagerPopupTest, CloseButtonWorksOnEveryShowing) {
    CreateManager();
    // The second round reuses a dialog that is already wired, so its close callback has to survive
    // being hidden.
    for (int showing = 0; showing < 2; ++showing) {
        ShowOneButton("text");
        EXPECT_TRUE(message->init);
        Click(message->btnClose);
        EXPECT_FALSE(Shows(message)) << "showing " << showing;
    }
}

TEST_F(ManagerPopupTest, PictureIsShownOnlyWhenGiven) {
    CreateManager();
    auto picture = Platform::MakeShapeSprite("star", Platform::Sprite::Shape::Ellipse,
                                             Platform::Color::White(), 64, 64);
    PopupMessage::Show("with", "", picture, nullptr, "OK", nullptr, "");
    EXPECT_EQ(message->img->sprite, picture);
    EXPECT_TRUE(message->img->enabled());
    message->Hide();
    ShowOneButton("without");
    // The dialog is reused, so the picture of the last showing has to be cleared as well as
    // hidden.
    EXPECT_EQ(message->img->sprite, nullptr);
    EXPECT_FALSE(message->img->enabled()) << "no plain rectangle in its place";
}

TEST_F(ManagerPopupTest, ShadowCoversTheScreenBeneath) {
    CreateManager();
    ShowOneButton("modal");
    // The dialog is 800 by 500 around the centre and covers x from 560 to 1360 and y from 290 to
    // 790, so this point meets only the shadow and the button behind.
    backend.input().Tap({100, 100});  // outside the dialog, on the screen's button
    Step();
    EXPECT_EQ(behindClicks, 0);
    Click(message->btnOK);
    // The same tap now gets through, which shows that the shadow was what held it back.
    backend.input().Tap({100, 100});
    Step();
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(ManagerPopupTest, WithoutAManagerEveryOperationFails) {
    // The hidden dialog is in the layer, but without a manager nobody can hand it out, so even the
    // first request throws.
    EXPECT_THROW(ShowOneButton("x"), std::runtime_error);
    EXPECT_THROW(ManagerPopup::CheckPop(), std::runtime_error);
    EXPECT_THROW(ManagerPopup::Hide<PopupMessage>(), std::runtime_error);
}

TEST_F(ManagerPopupTest, DeveloperPanelButtonsChangeNothing) {
    // Local to this test, the only one here that reads the player record.
    KolvarTest::SaveFolder folder;
    GameObject* o = Make("Cheat", layer);
    o->AddComponent<Image>()->size = {600, 400};
    EasyButton* money = MakeButton(o, "MoneyUp", {-120, 0}, {200, 80});
    EasyButton* level = MakeButton(o, "LevelUp", {120, 0}, {200, 80});
    o->SetActive(false);
    o->AddComponentWith<PopupCheat>([&](PopupCheat& p) {
        p.btnMoneyUp = money;
        p.btnLevelUp = level;
    });
    // Comes after the panel has been added, as the manager would not list it otherwise.
    CreateManager();
    PopupCheat* cheat = PopupCheat::Show();
    Step();  // wired before its first frame
    EXPECT_TRUE(money->callBack);
    EXPECT_TRUE(level->callBack);
    Click(money);
    Click(level);
    EXPECT_TRUE(Shows(cheat));
    // Money and level still have their starting values after both clicks.
    EXPECT_EQ(SaveData::Instance().Money(), 10000);
    EXPECT_EQ(SaveData::Instance().lv, 0);
    EXPECT_TRUE(logs.empty());
}

}  // namespace
