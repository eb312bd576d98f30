/*
 * Builds the home screen on one canvas, when the engine opens the scene registered under
 * Campaign::HOME_SCENE. The column of buttons is data: HomeButtons makes the list of names,
 * captions and actions, and BuildButtons turns each entry into a widget without knowing what it
 * does. Title, save notice and buttons all hang from the canvas that BuildMenuBase returns, so
 * that call has to come first.
 */
#include "app/HomeScreen.h"

#include "app/CampaignScreens.h"
#include "app/EditorTools.h"
#include "app/ServiceLayers.h"
#include "campaign/BackKey.h"
#include "campaign/CampaignFlow.h"
#include "data/IDs.h"
#include "editor/EditorCommand.h"
#include "editor/EditorTexts.h"
#include "editor/ManagerScene.h"
#include "looks/FieldBackdrop.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/storage/ManagerStorage.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::GameObject;

namespace {

// The title with its shadow and the line under it.
void BuildTitle(GameObject* canvas) {
    // Shadow and text are two labels with the same words, box and font size, the shadow 8 units
    // right and down. Change one and the other must follow, or they drift apart.
    const Theme& t = GetTheme();
    GameObject* title = Widget::Node(canvas, "Title", {0, 330, 0});
    Widget::Label(title, "Shadow", {8, -8, 0}, {1400, 220}, "KOLVAR",
                  {t.fonts.title * 1.4f, t.colors.textShadow, 0});
    Widget::Label(title, "Text", {}, {1400, 220}, "KOLVAR",
                  {t.fonts.title * 1.4f, t.colors.victoryTitle, 0});
    Widget::TableLabel(title, "Tagline", {0, -130, 0}, {1400, 60}, IDs::LANG_ID_TAGLINE,
                       {t.fonts.heading, t.colors.inkSoft, 0});
}

// The column of buttons a finger high under the title, laid out by a grid of one per row.
void BuildButtons(GameObject* canvas) {
    const Theme& t = GetTheme();
    const Platform::Vec2 buttonSize{460, t.sizes.touch};
    GameObject* column = Widget::Node(canvas, "Buttons", {0, 80, 0});
    // Each button is made at the column's origin; the grid added after the loop is what spreads
    // them out.
    for (const HomeButton& entry : HomeButtons()) {
        EasyButton* button =
            Widget::Button(column, entry.name, {}, buttonSize, ManagerLanguage::Get(entry.textId),
                           {entry.primary ? t.colors.go : t.colors.button,
                            t.fonts.large,
                            t.colors.ink,
                            {2 * t.sizes.captionPadding, 8}},
                           entry.textId);
        button->OnClick(entry.action);
    }
    // The vertical spacing is the step from one row to the next, so it includes the button's own
    // height: a height of 90 with a gap of 20 gives 110.
    column->AddComponentWith<Platform::GridLayout>([&](Platform::GridLayout& g) {
        g.spec.perRow = 1;
        g.spec.spacing = {0, buttonSize.y + t.sizes.rowGap};
    });
}

// A strip along the top of the screen, above the title, while this run saves nothing of the
// player's progress.
void BuildSaveNotice(GameObject* canvas) {
    // Asked once, as the screen is built; a change in the answer shows only when the screen is
    // built again.
    if (ManagerStorage::CanSave()) return;
    const Theme& t = GetTheme();
    const Platform::Vec2 size{1560, 64};
    GameObject* strip =
        Widget::Panel(canvas, "SaveNotice", {}, size, t.Surface(t.colors.bar, false))->gameObject();
    Widget::Anchor(strip, {Platform::Edge::Centre, Platform::Edge::High, {0, 16}});
    // The text box is 40 narrower than the strip, 1520 against 1560, which leaves 20 free at each
    // end.
    Widget::TableLabel(strip, "Text", {}, {size.x - 40, size.y}, IDs::LANG_ID_PROGRESS_NOT_SAVED,
                       t.Text(t.fonts.label, 0, t.colors.warning));
}

}  // namespace

// Makes a fresh list on each call, in the order shown on screen. The actions capture nothing, so
// they stay valid after the list is gone.
std::vector<HomeButton> HomeButtons() {
    std::vector<HomeButton> buttons{
        {"BtnPlay", IDs::LANG_ID_PLAY, true, [] { Campaign::Open(Campaign::MAP_SCENE); }},
        {"BtnSettings", IDs::LANG_ID_SETTINGS, false, [] { ShowSettings(); }},
        {"BtnEditor", IDs::LANG_ID_LEVEL_EDITOR, false,
         [] { Campaign::Open(ManagerScene::EDITOR_SCENE); }},
        {"BtnPlayEdited", WorldEditor::kTextPlayEdited, false,
         WorldEditor::EditorCommand("playing the edited levels", [] { PlayEditedLevels(); })},
        {"BtnQuit", IDs::LANG_ID_QUIT, false,
         [] {
             // The engine is looked up at the press, not when the list is made.
             if (Platform::Engine* engine = Platform::Engine::Current()) engine->RequestQuit();
         }},
    };
    // The last button, Quit, only where the application can end itself.
    const Platform::Engine* engine = Platform::Engine::Current();
    // Removes whatever stands last, so a new entry must go above Quit. With no current engine Quit
    // stays in the list, and pressing it does nothing.
    if (engine && !engine->QuitAllowed()) buttons.pop_back();
    return buttons;
}

// The action handed to BuildMenuServices asks about quitting, as there is no screen behind this
// one to return to.
void BuildHomeScreen(Platform::Scene& scene) {
    GameObject* canvas = BuildMenuBase(scene);
    BuildMenuFigures(canvas);
    BuildTitle(canvas);
    BuildButtons(canvas);
    BuildSaveNotice(canvas);
    BuildMenuServices(scene, canvas, [] { BackKey::AskToQuit(); });
}

void RegisterHomeScreen(Platform::Engine& engine) {
    engine.RegisterScene(Campaign::HOME_SCENE, [](Platform::Scene& s) { BuildHomeScreen(s); });
}

}  // namespace Kolvar
