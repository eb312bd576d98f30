// The service layers of a screen: above the screen's own interface, in their order, with the
// managers live; a logged error opens the message dialog, a toast shows, the loading cover
// blocks taps while it shows, and the developer panel opens and closes.

#include <gtest/gtest.h>

#include "app/ServiceLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SaveFolder.h"
#include "services/audio/ManagerAudio.h"
#include "services/lifecycle/ManagerAsset.h"
#include "services/lifecycle/ManagerNotification.h"
#include "services/popups/ManagerLoading.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/ManagerToast.h"
#include "services/popups/PopupCheat.h"
#include "services/popups/PopupMessage.h"
#include "services/tutorial/ManagerTutorial.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::GameObject;

namespace {

// Checks the service layers through the real input path: the constructor builds them over an empty
// save folder, then adds a full-size button under the same canvas that counts its clicks. Tests
// tap the screen, call Step so the engine handles the tap, and read the counter to tell whether a
// layer let it through. The managers' static Instance pointers and Show functions must lead to the
// same objects that BuildServiceLayers returned.
class ServiceLayersTest : public KolvarTest::EngineFixture {
  protected:
    ServiceLayersTest() {
        canvas = Make("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        // Built before the screen exists, so the group being the last sibling later cannot come
        // from creation order alone.
        layers = BuildServiceLayers(scene(), canvas);
        // The screen's own interface, made after the call.
        GameObject* screen = Make("Screen", canvas);
        // Covers the area the taps use, so a tap at (300, 300) counts unless a layer above takes
        // it.
        screen->AddComponent<Platform::Image>()->size = {1920, 1080};
        screenButton = screen->AddComponentWith<EasyButton>(
            [this](EasyButton& b) { b.OnClick([this] { ++screenClicks; }); });
        Step();
    }
    // Positions are measured from the centre of a 1920 by 1080 area and taps from its corner,
    // hence the half-size offset: a button at (0, 0) is tapped at (960, 540).
    void Click(EasyButton* b) {
        const Platform::Vec3 p = b->gameObject()->Position();
        backend.input().Tap({p.x + 960, p.y + 540});
        Step();
    }

    // As a member it is constructed before the constructor body runs, so the managers built there
    // start with an empty data folder.
    KolvarTest::SaveFolder folder;
    GameObject* canvas;
    ServiceLayers layers;
    EasyButton* screenButton;
    int screenClicks = 0;
};

TEST_F(ServiceLayersTest, LayersSitAboveTheScreenInTheirOrderWithTheManagersLive) {
    EXPECT_EQ(layers.group->GetSiblingIndex(), canvas->ChildCount() - 1);
    const GameObject* order[] = {layers.popups->gameObject(), layers.tutorial->gameObject(),
                                 layers.toast->gameObject(), layers.loading->gameObject()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i]->parent(), layers.group);
        EXPECT_EQ(order[i]->GetSiblingIndex(), i);
    }
    EXPECT_EQ(ManagerPopup::Instance, layers.popups);
    EXPECT_EQ(ManagerTutorial::Instance, layers.tutorial);
    EXPECT_EQ(ManagerToast::Instance, layers.toast);
    EXPECT_EQ(ManagerLoading::Instance, layers.loading);
    EXPECT_EQ(ManagerAudio::Instance, layers.audio);
    EXPECT_EQ(ManagerAsset::Instance, layers.asset);
    // The managers' object is a root, outside the canvas.
    EXPECT_EQ(layers.managers->parent(), nullptr);
    EXPECT_EQ(layers.popups->listPops, (std::vector<Popup*>{layers.message, layers.cheat}));
    EXPECT_FALSE(layers.popups->imgShadow->activeSelf());
    EXPECT_FALSE(layers.tutorial->nNode->gameObject()->activeSelf());
    EXPECT_EQ(layers.notification->channel.id, "Kolvar");
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 0);

    // Nothing in the way while nothing shows.
    backend.input().Tap({300, 300});
    Step();
    EXPECT_EQ(screenClicks, 1);
}

TEST_F(ServiceLayersTest, LoggedErrorOpensTheMessageDialog) {
    // The dialog is expected to open inside this call, as no Step comes before the checks.
    Platform::Log::Error("The level file is empty", "LevelFile::Load");
    EXPECT_TRUE(layers.message->gameObject()->activeSelf());
    EXPECT_EQ(layers.message->txtTitle->text, "Error");
    EXPECT_EQ(layers.message->txtContent->text, "The level file is empty\n\nLevelFile::Load");
    backend.input().Tap({300, 300});  // on the shadow
    Step();
    EXPECT_EQ(screenClicks, 0);
    Click(layers.message->btnOK);
    EXPECT_FALSE(layers.message->gameObject()->activeSelf());
    EXPECT_FALSE(layers.popups->imgShadow->activeSelf());
}

TEST_F(ServiceLayersTest, DialogShowsLongTextInLinesAndCentresAnOnlyButton) {
    std::string words;
    // Gives 390 characters, some of several bytes, and the 150 x's that follow have no space to
    // break at, so wrapping must count characters and split long words.
    for (int i = 0; i < 40; ++i)
        words += "mở khóa" + std::to_string(i) + " ";
    Platform::Log::Error(words + std::string(150, 'x'));
    Step();
    const std::string given = layers.message->txtContent->text;
    EXPECT_TRUE(given.ends_with("...")) << "the dialog's text is the shortened message itself";
    const GameObject* lines = layers.message->txtContent->gameObject()->FindChild("Lines");
    ASSERT_NE(lines, nullptr);
    const std::string shown = lines->GetComponent<Platform::Text>()->text;
    std::string joined;
    size_t start = 0;
    // The last line has no newline: end is then npos, substr stops at the end of the text, and the
    // break leaves only after that line is checked. For "ab\ncd" the passes take "ab", then "cd"
    // from start 3.
    for (size_t end = shown.find('\n');; end = shown.find('\n', start)) {
        const std::string line = shown.substr(start, end - start);
        size_t characters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // such as 0xC3 0xB3 counts once.
        for (char c : line)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(characters, 66u) << line;
        joined += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Wrapping may turn a space into a line break, so both sides are compared without either.
    std::string compact = given;
    std::erase(compact, ' ');
    std::erase(compact, '\n');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact) << "every character shown, in order";
    EXPECT_EQ(layers.message->btnOK->gameObject()->LocalPosition().x, 0);

    layers.message->Hide();
    // With two buttons, OK moves left of centre and Cancel right.
    PopupMessage::Show(
        "Leave the editor?", "", nullptr, [] {}, "OK", [] {}, "Cancel");
    Step();
    EXPECT_LT(layers.message->btnOK->gameObject()->LocalPosition().x, 0);
    EXPECT_GT(layers.message->btnCancel->gameObject()->LocalPosition().x, 0);
}

TEST_F(ServiceLayersTest, ToastAndLoadingCoverShow) {
    ManagerToast::Show("Saved", 1);
    Step(34);
    EXPECT_EQ(layers.toast->txtContent->text, "Saved");
    EXPECT_EQ(layers.toast->canvas->alpha, 1);

    int loaded = 0;
    ManagerLoading::Show([&] { ++loaded; });
    // Tapped before the first step after Show, so the cover must block from the start, not just
    // once fully opaque.
    backend.input().Tap({300, 300});
    Step(101);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(layers.loading->canvas->alpha, 1);
    EXPECT_EQ(screenClicks, 0) << "the cover takes every tap while it shows";
    ManagerLoading::Hide();
    Step(101);
    backend.input().Tap({300, 300});
    Step();
    EXPECT_EQ(screenClicks, 1);
}

TEST_F(ServiceLayersTest, DeveloperPanelOpensAndCloses) {
    PopupCheat* cheat = PopupCheat::Show();
    EXPECT_EQ(cheat, layers.cheat);
    Step();
    // Using a button inside the panel must leave it open.
    Click(cheat->btnMoneyUp);
    EXPECT_TRUE(cheat->gameObject()->activeSelf());
    Click(cheat->btnClose);
    EXPECT_FALSE(cheat->gameObject()->activeSelf());
}

TEST_F(ServiceLayersTest, CanvasIsRequired) {
    GameObject* bare = Make("NotACanvas");
    // An object without a Canvas component and a null pointer are both refused with the same
    // exception.
    EXPECT_THROW(BuildServiceLayers(scene(), bare), std::invalid_argument);
    EXPECT_THROW(BuildServiceLayers(scene(), nullptr), std::invalid_argument);
}

}  // namespace
