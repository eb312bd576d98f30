/*
 * Adds the campaign's parts to a battle screen that is already built: price and lock layers on the
 * spawn button, the heads-up display, pause and speed controls, banner buttons, the tutorial and
 * the recording of the outcome. BuildCampaignBattle fills one Parts record and passes it through
 * the builders, which create the objects and hand their pointers to components. From then on the
 * work is done by those components and by click callbacks. The spawn gate has to exist before the
 * button and the display are dressed, and the pause component before the captions that read it. A
 * battle started from the editor goes without the campaign's banner buttons, reward, payment and
 * tutorial.
 */
#include "app/CampaignBattle.h"

#include <stdexcept>
#include <vector>

#include "app/BannerReward.h"
#include "app/BattleScreen.h"
#include "app/CampaignScreens.h"
#include "app/EndBanner.h"
#include "battle/LogicGame.h"
#include "campaign/BattleOutcome.h"
#include "campaign/BattlePause.h"
#include "campaign/BattleThreats.h"
#include "campaign/CampaignBattleSetup.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/FirstBattleTutorial.h"
#include "campaign/PopupSettings.h"
#include "data/IDs.h"
#include "editor/ManagerScene.h"
#include "looks/BattleHudView.h"
#include "looks/SpawnGateView.h"
#include "looks/Theme.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/popups/ManagerPopup.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"
#include "ui/StatusView.h"

namespace Kolvar {

using Platform::GameObject;
using Platform::Vec2;

namespace {

// Sections: the spawn buttons' gate; the heads-up display; pause; the banner; the tutorial.

struct Parts {
    // Parts lives on the stack of BuildCampaignBattle and is gone once the build ends. Callbacks
    // therefore copy the level or a component pointer out of it and must not capture the record
    // itself.
    Platform::Scene* scene = nullptr;
    LogicGame* game = nullptr;
    GameObject* canvas = nullptr;
    EconomyGate* gate = nullptr;
    // Counted from zero: level 0 is the one that gets the tutorial, Next plays level + 1, and the
    // last level is levelCount - 1.
    int level = 0;
    int levelCount = 1;
    // Tutorial targets.
    GameObject* allyCore = nullptr;
    GameObject* enemyCore = nullptr;
    GameObject* wave = nullptr;
    GameObject* clock = nullptr;
    GameObject* spawnRow = nullptr;
};

// The bar of the heads-up display across the top.
constexpr float kHudHeight = 110;

// The inset is two caption paddings at each side and 8 above and below, so captions keep clear of
// the button's edge.
Widget::ButtonStyle Style(Platform::Color face) {
    const Theme& t = GetTheme();
    return {face, t.fonts.label, t.colors.ink, {2 * t.sizes.captionPadding, 8}};
}

// Keeps the gate off while free spawning is on, so that the switch works mid-battle.
class FreeSpawningSwitch : public Platform::ComponentBase<FreeSpawningSwitch> {
  public:
    EconomyGate* gate = nullptr;
    // Writes the flag anew at every update, so a value that other code puts into gate->on lasts
    // only until the next one. To hold the gate open for longer, change freeSpawning instead.
    void OnUpdate() override {
        if (gate) gate->on = !CampaignProgress::Instance().freeSpawning;
    }
    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(gate); }
};

// ---- The spawn buttons' gate ------------------------------------------------------------------

void DressSpawnButton(BtnSpawn* spawn, EconomyGate* gate) {
    // Stacks the layers on the button's own object and leaves both texts empty; the SpawnGateView
    // added at the end receives all of them together with the gate. The layers pass false for the
    // flag that the pause shade sets to true to swallow taps, so a tap still reaches the button
    // beneath them.
    const Theme& t = GetTheme();
    GameObject* o = spawn->gameObject();
    const Vec2 size = t.sizes.spawnButton;
    Platform::Image* veil = Widget::Panel(
        o, "Veil", {}, size, {t.colors.spawnGrey, Platform::Sprite::Shape::RoundRect, false});
    Platform::Image* sweep = Widget::Panel(
        o, "Sweep", {}, size, {t.colors.cooldownSweep, Platform::Sprite::Shape::Rect, false});
    // The plate straddles the button's top edge. Its centre is 4 below the edge and it is 40 high,
    // so it reaches 16 above the button and 24 down into it.
    GameObject* plate = Widget::Node(o, "Cost", {0, size.y / 2 - 4, 0});
    Widget::PanelOn(plate, {96, 40}, {t.colors.food, Platform::Sprite::Shape::RoundRect, false});
    Platform::Text* cost = Widget::LabelOn(Widget::Node(plate, "Text"), {90, 36}, "",
                                           {t.fonts.field, t.colors.inkDark, 0});
    GameObject* lock = Widget::Node(o, "Lock", {0, 10, 0});
    Widget::PanelOn(lock, {190, 80}, {t.colors.bar, Platform::Sprite::Shape::RoundRect, false});
    // The text box is narrower than its 190 wide plate by one caption padding at each side; change
    // both widths together.
    Platform::Text* lockText =
        Widget::LabelOn(Widget::Node(lock, "Text"), {190 - 2 * t.sizes.captionPadding, 76}, "",
                        {t.fonts.caption, t.colors.ink, 0});
    o->AddComponentWith<SpawnGateView>([&](SpawnGateView& v) {
        v.button = spawn;
        v.gate = gate;
        v.costPlate = plate;
        v.cost = cost;
        v.veil = veil;
        v.sweep = sweep;
        v.lock = lock;
        v.lockText = lockText;
    });
}

// ---- The heads-up display ---------------------------------------------------------------------

// A core's bar: its name over a frame and fill in the side's colour, with the numbers on it.
GameObject* CoreBar(GameObject* bar, const char* name, float x, bool enemy, int nameId,
                    Platform::Image*& fill, Platform::Text*& text) {
    // The fill and the numbers go back through the two reference parameters, because the display
    // changes them during the battle; the name and the frame need no further handling. The numbers
    // are created after the fill and share its centre.
    const Theme& t = GetTheme();
    GameObject* o = Widget::Node(bar, name, {x, 0, 0});
    Widget::TableLabel(o, "Name", {0, 28, 0}, {420, 40}, nameId, {t.fonts.label, t.colors.hint, 0});
    Widget::Panel(o, "Frame", {0, -18, 0}, {420, 38},
                  {t.colors.barFrame, Platform::Sprite::Shape::RoundRect, false});
    // The fill is 408 by 28 inside a frame of 420 by 38, which leaves a rim of 6 at the sides and
    // 5 above and below.
    fill = Widget::Panel(o, "Fill", {0, -18, 0}, {408, 28},
                         {TeamColor(enemy), Platform::Sprite::Shape::Rect, false});
    text =
        Widget::Label(o, "Numbers", {0, -18, 0}, {400, 34}, "", {t.fonts.field, t.colors.ink, 0});
    return o;
}

BattleHudView* BuildHud(Parts& p) {
    const Theme& t = GetTheme();
    // The bar's parts are placed from its centre on a width of 1920. The ally bar covers -900 to
    // -480, level -360 to -140, wave -140 to 100, clock 120 to 280 and the enemy bar 350 to 770.
    // Level and wave already touch, so widening either one makes them overlap.
    GameObject* bar = Widget::Node(p.canvas, "Hud");
    Widget::PanelOn(bar, {1920, kHudHeight}, {t.colors.bar, Platform::Sprite::Shape::Rect, false});
    // Stretching to both sides replaces the fixed width of 1920, so the bar spans screens of
    // another shape while its parts keep their distances from the centre.
    Widget::Anchor(bar, {Platform::Edge::Stretch, Platform::Edge::High, {0, 0}});
    Platform::Image *allyFill = nullptr, *enemyFill = nullptr;
    Platform::Text *allyText = nullptr, *enemyText = nullptr;
    p.allyCore =
        CoreBar(bar, "AllyCore", -690, false, IDs::LANG_ID_UNIT_CORE_ALLY, allyFill, allyText);
    p.enemyCore =
        CoreBar(bar, "EnemyCore", 560, true, IDs::LANG_ID_UNIT_CORE_ENEMY, enemyFill, enemyText);
    const Widget::TextStyle text{t.fonts.label, t.colors.ink, 0};
    Platform::Text* level = Widget::Label(bar, "Level", {-250, 0, 0}, {220, 60}, "", text);
    Platform::Text* wave = Widget::Label(bar, "Wave", {-20, 0, 0}, {240, 60}, "",
                                         {t.fonts.label, t.colors.victoryTitle, 0});
    Platform::Text* clock = Widget::Label(bar, "Clock", {200, 0, 0}, {160, 60}, "", text);
    p.wave = wave->gameObject();
    p.clock = clock->gameObject();
    // The food meter, above the spawn buttons on the left.
    GameObject* food = Widget::Node(p.canvas, "Food");
    // The offset is to the meter's centre: 170 is half of the 340 wide frame, which puts its left
    // edge exactly safeSide away from the screen's edge.
    Widget::Anchor(food, {Platform::Edge::Low, Platform::Edge::Low, {t.sizes.safeSide + 170, 300}});
    Widget::Panel(food, "Frame", {}, {340, 44},
                  {t.colors.barFrame, Platform::Sprite::Shape::RoundRect, false});
    Platform::Image* foodFill = Widget::Panel(
        food, "Fill", {}, {328, 32}, {t.colors.food, Platform::Sprite::Shape::Rect, false});
    Widget::TableLabel(food, "Name", {0, 42, 0}, {340, 36}, IDs::LANG_ID_FOOD,
                       {t.fonts.label, t.colors.food, -1});
    Platform::Text* foodText =
        Widget::Label(food, "Numbers", {}, {320, 40}, "", {t.fonts.field, t.colors.ink, 0});
    // Level, wave, clock and the numbers were created with empty texts; this view is the one that
    // gets the pointers to fill them, along with the game and the gate to read from.
    return p.canvas->AddComponentWith<BattleHudView>([&](BattleHudView& v) {
        v.game = p.game;
        v.gate = p.gate;
        v.level = p.level;
        v.txtLevel = level;
        v.txtWave = wave;
        v.txtTime = clock;
        v.allyFill = allyFill;
        v.allyText = allyText;
        v.enemyFill = enemyFill;
        v.enemyText = enemyText;
        v.food = food;
        v.foodFill = foodFill;
        v.foodText = foodText;
    });
}

// ---- Pause ------------------------------------------------------------------------------------

// The speed as the pause panel names it ("Speed: 2x") and as the heads-up button shows it.
std::string SpeedShort(const BattlePause& pause) {
    return pause.speed > 1 ? "2x" : "1x";
}
std::string SpeedCaption(const BattlePause& pause) {
    // The word is looked up at each call and not stored, so running the getter again after a
    // language change gives the new word.
    return ManagerLanguage::Get(IDs::LANG_ID_SPEED) + ": " + SpeedShort(pause);
}

// A button's caption that a getter gives, shown at once and again at every language change.
StatusView* CaptionOf(EasyButton* button, StatusView::GetValue getter) {
    // The button must own a Text somewhere below it, even one created with an empty caption.
    // Failing here names the button's path, where a null pointer would only crash later.
    auto* caption = button->gameObject()->GetComponentInChildren<Platform::Text>();
    if (!caption)
        throw std::logic_error("a button without a caption: " + button->gameObject()->Path());
    auto* view = caption->gameObject()->AddComponent<StatusView>();
    // The getter is kept and called again long after the build, so whatever it captures has to
    // live as long as the caption. A change of speed is not a language change: whoever changes it
    // must call UpdateStatus as well.
    view->Init(std::move(getter), ManagerLanguage::EVENT_CHANGE_LANGUAGE);
    return view;
}

// The pause panel: the title over five buttons a finger high, on a face that fits the
// shortest screen. The shade covers the whole screen, whatever its shape, and swallows taps
// on the field.
struct PauseParts {
    BattlePause* pause = nullptr;
    StatusView* speedCaption = nullptr;  // the panel's "Speed: 1x"
};
PauseParts BuildPausePanel(Parts& p) {
    const Theme& t = GetTheme();
    // The panel is passed to a BattlePause that sits on the canvas, outside the panel, so hiding
    // the panel does not switch off the object that has to bring it back.
    GameObject* panel = Widget::Node(p.canvas, "PausePanel");
    Widget::PanelOn(panel, {1920, 1080}, {t.colors.shade, Platform::Sprite::Shape::Rect, true});
    Widget::FillScreen(panel);
    // The distance between the centres of two rows. Five rows take 4 * pitch + touch: with a touch
    // of 110 and a gap of 20 that is 4 * 130 + 110 = 630. This has to fit between the title and
    // the lower end of the 860 high face.
    const float pitch = t.sizes.touch + t.sizes.rowGap;
    const Platform::Vec2 buttonSize{480, t.sizes.touch};
    Widget::Panel(panel, "Face", {}, {640, 860},
                  {t.colors.dialog, Platform::Sprite::Shape::RoundRect});
    Widget::TableLabel(panel, "Title", {0, 355, 0}, {560, 80}, IDs::LANG_ID_PAUSED,
                       {t.fonts.heading, t.colors.ink, 0});
    GameObject* column = Widget::Node(panel, "Buttons", {0, 235, 0});
    // One button per row; the layout sets the places, which is why the buttons are created with an
    // empty position and why their order of creation is their order on the panel.
    column->AddComponentWith<Platform::GridLayout>([pitch](Platform::GridLayout& g) {
        g.spec.perRow = 1;
        g.spec.spacing = {0, pitch};
    });
    auto button = [&](const char* name, int textId, Platform::Color face) {
        return Widget::Button(column, name, {}, buttonSize, ManagerLanguage::Get(textId),
                              Style(face), textId);
    };
    EasyButton* resume = button("BtnResume", IDs::LANG_ID_RESUME, t.colors.go);
    EasyButton* retry = button("BtnRetry", IDs::LANG_ID_RETRY, t.colors.retry);
    EasyButton* map = button("BtnMap", IDs::LANG_ID_MAP, t.colors.button);
    // Made without a text id, unlike its neighbours, because its caption is put together from a
    // word and the current speed by the getter below.
    EasyButton* speed =
        Widget::Button(column, "BtnSpeed", {}, buttonSize, "", Style(t.colors.button));
    EasyButton* settings = button("BtnSettings", IDs::LANG_ID_SETTINGS, t.colors.button);
    BattlePause* paused = p.canvas->AddComponentWith<BattlePause>([&](BattlePause& b) {
        b.game = p.game;
        b.panel = panel;
        // Any stored speed above 1 becomes 2 and anything else becomes 1, so a stored 3 starts at
        // 2x and a stored 0 at 1x and never at a standstill.
        b.speed = CampaignProgress::Instance().battleSpeed > 1 ? 2.0f : 1.0f;
    });
    // Has to come after the BattlePause is made: the getter copies its pointer, and the caption is
    // filled at once from its speed.
    StatusView* caption = CaptionOf(speed, [paused] { return SpeedCaption(*paused); });
    resume->OnClick([paused] { paused->Resume(); });
    // A copy for the click, which comes when the Parts record no longer exists.
    const int level = p.level;
    retry->OnClick([level] { Campaign::PlayLevel(level); });
    map->OnClick([] { Campaign::Open(Campaign::MAP_SCENE); });
    speed->OnClick([paused, caption] {
        paused->ToggleSpeed();
        caption->UpdateStatus(caption->func);
    });
    settings->OnClick([] { ShowSettings(); });
    // Hidden last, when the buttons have their captions and clicks.
    panel->SetActive(false);
    return {paused, caption};
}

// The pause button under the bar at the right, clear of a phone's rounded corner, and the
// speed switch beside it: 1x or 2x at a tap, kept for the next battle.
void BuildPauseCorner(Parts& p, BattlePause* pause, StatusView* panelCaption) {
    const Theme& t = GetTheme();
    GameObject* corner = Widget::Node(p.canvas, "PauseButton");
    // Offsets run inwards from the top right corner to the button's centre, hence the half touch
    // in both. The button's right edge lies safeSide from the screen's edge and its top one row
    // gap under the bar.
    Widget::Anchor(corner, {Platform::Edge::High,
                            Platform::Edge::High,
                            {t.sizes.safeSide + t.sizes.touch / 2,
                             kHudHeight + t.sizes.rowGap + t.sizes.touch / 2}});
    EasyButton* open = Widget::Button(corner, "Button", {}, {t.sizes.touch, t.sizes.touch}, "II",
                                      Style(t.colors.button));
    open->OnClick([pause] { pause->Pause(); });
    GameObject* beside = Widget::Node(p.canvas, "SpeedButton");
    // One touch and one gap further in than the pause button. With a touch of 100 and a gap of 20
    // the centres lie 50 and 170 inside the safe side, which leaves 20 between the two squares.
    Widget::Anchor(beside, {Platform::Edge::High,
                            Platform::Edge::High,
                            {t.sizes.safeSide + t.sizes.touch * 1.5f + t.sizes.rowGap,
                             kHudHeight + t.sizes.rowGap + t.sizes.touch / 2}});
    EasyButton* speed = Widget::Button(beside, "Button", {}, {t.sizes.touch, t.sizes.touch}, "",
                                       Style(t.colors.button));
    StatusView* caption = CaptionOf(speed, [pause] { return SpeedShort(*pause); });
    // Both stay above a tutorial step's cover, so that a step can be paused.
    if (GameObject* services = p.canvas->FindChild("Services")) {
        // The Services layer must already be on the canvas; without it both buttons stay where
        // they were made, directly on the canvas.
        const GameObject* steps = services->FindChild("Tutorial");
        // The place right after the tutorial layer, or after the last child if there is no such
        // layer. With Tutorial at index 2 both buttons are put at 3, so both come after it. The
        // number is taken before the moves, since they change the child count.
        const int above = steps ? steps->GetSiblingIndex() + 1 : services->ChildCount();
        beside->SetParent(services, true);
        beside->SetSiblingIndex(above);
        corner->SetParent(services, true);
        corner->SetSiblingIndex(above);
    }
    // The speed changes first, because both getters read it when UpdateStatus runs them. The
    // panel's caption is refreshed too, so that it is right when the panel is next opened.
    speed->OnClick([pause, caption, panelCaption] {
        pause->ToggleSpeed();
        caption->UpdateStatus(caption->func);
        panelCaption->UpdateStatus(panelCaption->func);
    });
}

void BuildPause(Parts& p) {
    // The panel comes first because it creates the BattlePause and the caption that the corner
    // buttons work on.
    const PauseParts pause = BuildPausePanel(p);
    BuildPauseCorner(p, pause.pause, pause.speedCaption);
}

// ---- The banner -------------------------------------------------------------------------------

// Shows Next after a victory with a level after it, and Map whenever the banner shows.
class BannerCampaignButtons : public Platform::ComponentBase<BannerCampaignButtons> {
  public:
    EndBanner* banner = nullptr;
    GameObject* next = nullptr;
    GameObject* map = nullptr;
    bool hasNext = false;
    // Asks the banner at every update instead of waiting for an event, so the buttons also go away
    // again when the banner does. After a defeat, or a victory on the last level, only Map shows.
    void OnUpdate() override {
        if (!banner) return;
        if (next) next->SetActive(banner->shown() && banner->victory() && hasNext);
        if (map) map->SetActive(banner->shown());
    }
    // Hands over the three pointers the class holds; hasNext is a plain value and has no place
    // here.
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(banner);
        visit(next);
        visit(map);
    }
};

void BuildBannerButtons(Parts& p) {
    const Theme& t = GetTheme();
    // The banner and its row of buttons are found by path, so renaming either object makes this
    // builder return without adding anything and without an error.
    GameObject* object = p.scene->Find("Canvas/EndBanner");
    EndBanner* banner = object ? object->GetComponent<EndBanner>() : nullptr;
    GameObject* row = p.scene->Find("Canvas/EndBanner/Panel/Buttons");
    if (!banner || !row) return;
    const Vec2 inset{2 * t.sizes.captionPadding, 0};
    EasyButton* next = Widget::Button(
        row, "ButtonNext", {}, {340, t.sizes.touch}, ManagerLanguage::Get(IDs::LANG_ID_NEXT),
        {t.colors.go, t.fonts.large, t.colors.ink, inset}, IDs::LANG_ID_NEXT);
    EasyButton* map = Widget::Button(
        row, "ButtonMap", {}, {300, t.sizes.touch}, ManagerLanguage::Get(IDs::LANG_ID_MAP),
        {t.colors.button, t.fonts.large, t.colors.ink, inset}, IDs::LANG_ID_MAP);
    const int level = p.level;
    next->OnClick([level] { Campaign::PlayLevel(level + 1); });
    map->OnClick([] { Campaign::Open(Campaign::MAP_SCENE); });
    // Both start hidden, so neither can show before the first update has looked at the banner.
    next->gameObject()->SetActive(false);
    map->gameObject()->SetActive(false);
    // Sits on the banner's object and not on one of the buttons, as it has to keep running while
    // they are switched off.
    object->AddComponentWith<BannerCampaignButtons>([&](BannerCampaignButtons& b) {
        b.banner = banner;
        b.next = next->gameObject();
        b.map = map->gameObject();
        // With 5 levels, level 3 gives 4 < 5 and has a next one; level 4 gives 5 < 5 and has none,
        // so Next cannot ask for a level past the end.
        b.hasNext = p.level + 1 < p.levelCount;
    });
}

// ---- The tutorial -----------------------------------------------------------------------------

// A ring over a spot of the field that a tutorial step points at; it shows only while lifted
// above the tutorial's dimming.
GameObject* Mark(GameObject* marks, const char* name, Platform::Vec3 at, Vec2 size) {
    GameObject* o = Widget::Node(marks, name, at);
    Widget::PanelOn(o, size,
                    {GetTheme().colors.tutorialMark, Platform::Sprite::Shape::Ellipse, false});
    return o;
}

void BuildTutorial(Parts& p) {
    const Theme& t = GetTheme();
    // The marks show only while their step lifts them above the dimming.
    GameObject* marks = Widget::Node(p.canvas, "TutorialMarks");
    // The cores' field positions are used unchanged as canvas positions, so the rings fit only
    // while field and canvas share origin and scale. This one covers x from -950 to -650.
    GameObject* core = Mark(marks, "AllyCore", {kAllyCoreX, 80, 0}, {300, 360});
    GameObject* enemy = Mark(marks, "EnemyCore", {kEnemyCoreX, 80, 0}, {300, 360});
    // Covers x from -650 to 50, so it starts where the ally core's ring ends.
    GameObject* field = Mark(marks, "Field", {-300, 0, 0}, {700, 300});
    // The level, wave and clock in the bar along the top, whatever the screen's height.
    GameObject* wave = Mark(marks, "Wave", {}, {620, kHudHeight});
    // Centred 20 to the left of the middle, like the wave text, it covers -330 to 290 and so
    // reaches just past the clock, which ends at 280. Move it along when the bar's texts move.
    Widget::Anchor(wave, {Platform::Edge::Centre, Platform::Edge::High, {-20, 0}});
    for (GameObject* m : {core, enemy, field, wave})
        m->SetActive(false);
    // Skip lies left and Next right of this point: 240 wide at 130 to either side, they leave a
    // gap of 20 between them.
    GameObject* controls = Widget::Node(p.canvas, "TutorialControls", {560, -250, 0});
    EasyButton* next = Widget::Button(controls, "BtnNext", {130, 0, 0}, {240, t.sizes.touch},
                                      ManagerLanguage::Get(IDs::LANG_ID_NEXT), Style(t.colors.go),
                                      IDs::LANG_ID_NEXT);
    EasyButton* skip = Widget::Button(controls, "BtnSkip", {-130, 0, 0}, {240, t.sizes.touch},
                                      ManagerLanguage::Get(IDs::LANG_ID_SKIP),
                                      Style(t.colors.button), IDs::LANG_ID_SKIP);
    GameObject* row = p.spawnRow;
    p.scene->CreateObject("Tutorial")
        ->AddComponentWith<FirstBattleTutorial>([&](FirstBattleTutorial& f) {
            // An object may stand here several times; the field ring does so four times. The row
            // is the real row of spawn buttons and not a ring, so it is missing from the marks
            // below, which list the four rings once each.
            f.targets = {core, row, field, field, field, wave, field, core, enemy, row};
            f.marks = {core, enemy, field, wave};
            f.controls = controls;
            f.btnNext = next;
            f.btnSkip = skip;
            // Only the first level of a battle played from the campaign runs the tutorial; the
            // component is added in the other cases too, but switched off.
            f.on = p.level == 0 && !ManagerScene::FromEditor;
        });
}

}  // namespace

void BuildCampaignBattle(Platform::Scene& scene) {
    Parts p;
    p.scene = &scene;
    // Null when the scene has no battle component. With the spawn row missing as well, the build
    // ends quietly below; if only one of the two is missing, the check further down throws.
    p.game = FindBattle(scene);
    // A battle that cannot start shows its dialog alone: there is nothing to add to.
    if (!p.game && !scene.Find("Canvas/SpawnButtons")) return;
    p.canvas = scene.Find("Canvas");
    p.spawnRow = scene.Find("Canvas/SpawnButtons");
    GameObject* buttonObject = scene.Find("Canvas/SpawnButtons/BtnSpawn");
    BtnSpawn* spawn = buttonObject ? buttonObject->GetComponent<BtnSpawn>() : nullptr;
    // By now the screen is known to be at least partly built, so a missing part is a mistake in
    // the order of building and not a battle that failed to start. The popup manager has to exist
    // too, as it is dereferenced at the end.
    if (!p.game || !p.canvas || !spawn || !ManagerPopup::Instance)
        throw std::logic_error("the campaign's parts need a built battle screen");
    p.level = Campaign::LevelBeingBuilt();
    p.levelCount = Campaign::LevelCount();
    const bool fromEditor = ManagerScene::FromEditor;
    // Must run before the builders below: the spawn button's layers and the display both store the
    // gate that it returns.
    p.gate =
        Campaign::PrepareBattle(scene, *p.game, p.level, CampaignProgress::Instance(), fromEditor);
    p.gate->gameObject()->AddComponentWith<FreeSpawningSwitch>(
        [&](FreeSpawningSwitch& s) { s.gate = p.gate; });
    DressSpawnButton(spawn, p.gate);
    BuildHud(p);
    BuildPause(p);
    if (!fromEditor) BuildBannerButtons(p);
    BuildTutorial(p);
    // Outcome and threats share one object and are made before the reward, which takes pointers to
    // both.
    GameObject* outcomeObject = scene.CreateObject("Outcome");
    BattleOutcome* outcome = outcomeObject->AddComponentWith<BattleOutcome>([&](BattleOutcome& o) {
        o.game = p.game;
        o.level = p.level;
        o.levelCount = p.levelCount;
        // A battle tried out from the editor still gets its outcome component, but with payment
        // off.
        o.pays = !fromEditor;
    });
    BattleThreats* threats =
        outcomeObject->AddComponentWith<BattleThreats>([&](BattleThreats& b) { b.game = p.game; });
    if (!fromEditor) BuildBannerReward(scene, p.level, outcome, threats);
    // Built after the pause panel whose button opens it, which works because ShowSettings runs
    // only on a click.
    BuildSettingsPopup(*ManagerPopup::Instance);
    // The audio switches are optional: a scene without a Managers object simply does without them.
    if (GameObject* managers = scene.Find("Managers")) managers->AddComponent<AudioSwitches>();
}

}  // namespace Kolvar
