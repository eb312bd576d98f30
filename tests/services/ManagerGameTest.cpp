// The application manager: a dialog per logged error, assertion and exception (shortened, one
// button, stacked), nothing for warnings and information, a failure to show written to standard
// error only, saving on pause, resume and quit behind the tutorial gate, and the social SDK.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/ServiceLayers.h"
#include "platform/engine/Files.h"
#include "platform/social/SocialSdk.h"
#include "platform/ui/Canvas.h"
#include "services/SaveFolder.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/PopupMessage.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
using Platform::LogType;

namespace {

// Builds the service layers under a canvas and drives them through the log, the engine's
// application events and simulated taps. The tests then read back the active dialogs, their
// captions and sibling order, and whether the save file exists. The constructor ends with one
// frame, so each test starts with the layers past their first update. A dialog left open still
// counts in the next call of Dialogs(), so loops over several cases close theirs before going on.
class ManagerGameTest : public KolvarTest::EngineFixture {
  protected:
    ManagerGameTest() {
        // Set before the layers are built and before the first frame, so that an initialisation in
        // either one reaches this instance. SocialSdkIsInitialised relies on that, as it takes no
        // step of its own.
        Platform::SocialSdk::Use(&sdk);
        canvas = Make("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        layers = BuildServiceLayers(scene(), canvas);
        Step();
    }
    // The registered pointer refers to a member that is destroyed right after this body, so it is
    // withdrawn first.
    ~ManagerGameTest() override { Platform::SocialSdk::Use(nullptr); }

    // The message dialogs showing, bottom to top.
    std::vector<PopupMessage*> Dialogs() const {
        std::vector<PopupMessage*> out;
        // The list also keeps hidden dialogs for reuse and can hold other popup types, hence both
        // the cast and the active check.
        for (Popup* p : layers.popups->listPops)
            if (auto* m = dynamic_cast<PopupMessage*>(p); m && m->gameObject()->activeSelf())
                out.push_back(m);
        // List order is not stacking order: a reused dialog can lie on top although it stands
        // earlier in the list. The sibling index tells which one is in front.
        std::sort(out.begin(), out.end(), [](PopupMessage* a, PopupMessage* b) {
            return a->gameObject()->GetSiblingIndex() < b->gameObject()->GetSiblingIndex();
        });
        return out;
    }
    void CloseAll() {
        // Dialogs() returns a separate vector, so hiding popups cannot disturb this loop.
        for (PopupMessage* m : Dialogs())
            m->Hide();
    }
    void Click(EasyButton* b) {
        const Platform::Vec3 p = b->gameObject()->Position();
        // Object positions count from the middle of a 1920 by 1080 screen and taps from its
        // corner: a button at (0, 0) is tapped at (960, 540).
        backend.input().Tap({p.x + 960, p.y + 540});
        Step();
    }

    KolvarTest::SaveFolder folder;
    Platform::DesktopSocialSdk sdk;
    Platform::GameObject* canvas;
    ServiceLayers layers;
};

TEST_F(ManagerGameTest, EachErrorAssertionAndExceptionGetsAOneButtonDialog) {
    const struct {
        LogType type;
        const char* title;  // nullptr: no dialog
    } cases[] = {{LogType::Info, nullptr},
                 {LogType::Warning, nullptr},
                 {LogType::Error, "Error"},
                 {LogType::Assertion, "Assert"},
                 {LogType::Exception, "Exception"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::LogTypeName(c.type));
        // No frame is stepped before the dialogs are read, so the dialog has to be up by the time
        // Write returns.
        Platform::Log::Write(c.type, "it broke", "at the trace");
        const std::vector<PopupMessage*> shown = Dialogs();
        if (!c.title) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        PopupMessage* d = shown[0];
        EXPECT_EQ(d->txtTitle->text, c.title);
        // Message and trace are joined by an empty line; with an empty trace the two line breaks
        // remain, as other tests here show.
        EXPECT_EQ(d->txtContent->text, "it broke\n\nat the trace");
        EXPECT_EQ(d->btnOK->Text(), "OK");
        EXPECT_FALSE(d->btnCancel->gameObject()->activeSelf());
        // The hidden button still receives its caption.
        EXPECT_EQ(d->btnCancel->Text(), "Cancel");
        EXPECT_EQ(d->img->sprite, nullptr);
        // Also clears the way for the next case, which would otherwise find two dialogs.
        Click(d->btnOK);
        EXPECT_TRUE(Dialogs().empty()) << "the one button closes it";
    }
}

TEST_F(ManagerGameTest, LongTextsAreShortenedTo499CharactersAndDots) {
    // The limit applies to the joined text, message plus two line breaks plus trace. A message of
    // 498 gives exactly 500 and stays whole. One of 499 gives 501, so the first 499 characters are
    // kept and the dots replace both line breaks.
    const struct {
        size_t message;
        const char* trace;
        std::string shown;
    } cases[] = {
        {600, "", std::string(499, 'm') + "..."},
        {498, "", std::string(498, 'm') + "\n\n"},  // 500 characters: whole
        {499, "", std::string(499, 'm') + "..."},
        {10, "trace", std::string(10, 'm') + "\n\ntrace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Platform::Log::Error(std::string(c.message, 'm'), c.trace);
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0]->txtContent->text, c.shown);
        CloseAll();
    }
}

TEST_F(ManagerGameTest, ErrorsStackNewestOnTop) {
    Platform::Log::Error("first");
    Platform::Log::Error("second");
    const std::vector<PopupMessage*> shown = Dialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->txtContent->text, "first\n\n");
    EXPECT_EQ(shown[1]->txtContent->text, "second\n\n");
    Platform::GameObject* shadow = layers.popups->imgShadow;
    // The shadow sits directly beneath the newest dialog and therefore above the older one, which
    // keeps taps from the older one until the newer is closed.
    EXPECT_EQ(shadow->GetSiblingIndex(), shown[1]->gameObject()->GetSiblingIndex() - 1);
    Click(shown[1]->btnOK);
    EXPECT_TRUE(shadow->activeSelf());
    // Closing the top dialog moves the shadow down under the remaining one instead of hiding it.
    EXPECT_EQ(shadow->GetSiblingIndex(), shown[0]->gameObject()->GetSiblingIndex() - 1);
}

TEST_F(ManagerGameTest, FailureThrownByAComponentIsShownAsAnException) {
    struct Failing : Platform::ComponentBase<Failing> {
        void OnUpdate() override { throw std::runtime_error("the wave list is empty"); }
    };
    Platform::GameObject* o = Make("Failing");
    o->AddComponent<Failing>();
    // The exception must not leave Step(): it is caught around the component and logged, and the
    // log entry produces the dialog.
    Step();
    // Stops OnUpdate from throwing again in a further frame, which would add another dialog.
    o->SetActive(false);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->txtTitle->text, "Exception");
    EXPECT_NE(Dialogs()[0]->txtContent->text.find("the wave list is empty"), std::string::npos);
}

TEST_F(ManagerGameTest, OneDialogPerErrorHoweverManyManagers) {
    // This manager comes on top of the one the layers already have. If each manager showed its own
    // dialog, the count below would be 2.
    Make("Second")->AddComponent<ManagerGame>();
    Platform::Log::Error("once");
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(ManagerGameTest, PauseResumeAndQuitSaveOnceTheTutorialIsDone) {
    // The two values lie on either side of the gate: with 5 none of the three events writes, with
    // 6 each of them does.
    for (int step : {5, 6}) {
        SCOPED_TRACE(step);
        SaveData::Instance().stepTuT = step;
        int writes = 0;
        for (int event = 0; event < 3; ++event) {
            // The file is removed before each event, so finding it afterwards proves that this
            // very event wrote it. Events 0, 1 and 2 are pause, resume and quit.
            std::filesystem::remove(folder.File());
            if (event < 2)
                engine.SendApplicationPause(event == 0);
            else
                engine.SendApplicationQuit();
            writes += Platform::Files::Exists(folder.File());
        }
        EXPECT_EQ(writes, step >= 6 ? 3 : 0);
    }
    // A save held back by the gate is not an error, so neither round may leave a dialog.
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ManagerGameTest, SaveFailureOnPauseIsShownLikeAnyOther) {
    // Opens the gate; below 6 no write would be attempted and the prepared failure would never
    // occur.
    SaveData::Instance().stepTuT = 6;
    Platform::Files::FailNextWriteAfter(0);
    engine.SendApplicationPause(true);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->txtTitle->text, "Exception");
    // The text has to name the file that could not be written.
    EXPECT_NE(Dialogs()[0]->txtContent->text.find(folder.File()), std::string::npos);
}

TEST_F(ManagerGameTest, SocialSdkIsInitialised) {
    EXPECT_TRUE(sdk.IsInitialized());
}

// Leaves out the canvas and the service layers, so a ManagerGame made here finds no popup layer.
class ManagerGameAloneTest : public KolvarTest::EngineFixture {};

TEST_F(ManagerGameAloneTest, DialogThatCannotBeShownIsWrittenOnceToStandardError) {
    Platform::GameObject* o = Make("Game");
    o->AddComponent<ManagerGame>();  // no popup layer on this screen
    // Capturing starts once the manager exists, so only output caused by the logged error is
    // counted.
    testing::internal::CaptureStderr();
    Platform::Log::Error("nobody sees this");
    const std::string written = testing::internal::GetCapturedStderr();
    size_t lines = 0;
    // Each search resumes one character past the last hit, so every occurrence is counted once.
    for (size_t at = written.find("dialog could not be shown"); at != std::string::npos;
         at = written.find("dialog could not be shown", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << written;
    EXPECT_NE(written.find("no ManagerPopup"), std::string::npos) << written;
    // Only the original error may be in the log. Logging the failed dialog as well would ask for
    // another dialog, which would fail in turn.
    ASSERT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 1)
        << "not fed back into the log";
    EXPECT_EQ(logs.back().message, "nobody sees this");

    // The subscription goes with the manager.
    Platform::Destroy(o);
    // Lets the destruction take effect before the next error is logged.
    Step();
    testing::internal::CaptureStderr();
    Platform::Log::Error("after");
    // A subscription left behind would try to show a dialog again and write its failure here.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
