/*
 * Builds the parts that the campaign's menu screens share, and opens their settings dialog on
 * demand. BuildMenuBase comes first, because the canvas it returns is what BuildMenuFigures and
 * BuildMenuServices take. The settings dialog is left out of that start-up work: ShowSettings
 * looks for it in the popup layer's listPops and has BuildSettingsPopup make it only when it is
 * not there. That list is therefore the shared state that keeps one dialog per layer, however
 * often it is opened.
 */
#include "app/CampaignScreens.h"

#include <algorithm>
#include <stdexcept>

#include "app/ServiceLayers.h"
#include "campaign/BackKey.h"
#include "campaign/PopupSettings.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "looks/BattleSounds.h"
#include "looks/FieldBackdrop.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/popups/ManagerPopup.h"
#include "services/texts/LanguageView.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"

namespace Kolvar {

using Platform::GameObject;

namespace {

// The backdrop lies behind everything (world depth: larger is farther).
constexpr float kBackdropDepth = 100000;
constexpr Platform::Vec2 kScreen{Platform::Canvas::kReferenceWidth,
                                 Platform::Canvas::kReferenceHeight};

// A figure of a kind on a side, fitted in box.
void Figure(GameObject* canvas, const char* name, int kindId, bool enemy, Platform::Vec3 at,
            Platform::Vec2 box) {
    // A kind with no unit data adds nothing to the canvas, so the screen still builds without that
    // figure.
    const UnitData* kind = UnitData::GetData(kindId);
    if (!kind) return;
    const UnitArt art(*kind);
    GameObject* o = Widget::Node(canvas, name, at);
    auto* skeleton = o->AddComponent<Platform::InterfaceSkeleton>();
    skeleton->skeletonDataAsset = art.skeleton;
    // A core's skeleton is its side's own; a unit's is dressed for its side.
    const bool core = kindId == Constants::CORE_ALLY || kindId == Constants::CORE_ENEMY;
    if (!core) skeleton->initialSkinName = art.Skin(enemy);
    skeleton->startingAnimation = Constants::ANIMATION_IDLE[0];
    skeleton->scale = art.FitScale(box, 3.0f);
    // The asset, skin, first animation and scale are all set before this call; keep new skeleton
    // settings above it too.
    skeleton->Initialize(true);
    // An enemy faces left, towards the ally.
    if (enemy) o->SetLocalScale({-1, 1, 1});
}

}  // namespace

// The backdrop is a scene object of its own at the far depth, while the veil is the canvas's first
// child. Whatever callers add to the returned canvas comes after the veil among its children.
GameObject* BuildMenuBase(Platform::Scene& scene) {
    scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
    GameObject* backdrop = scene.CreateObject("Backdrop");
    backdrop->SetLocalPosition({0, 0, kBackdropDepth});
    backdrop->AddComponent<FieldBackdrop>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    // A veil over the field, so that the menu reads over the art; it takes no taps.
    Platform::Image* veil =
        Widget::Panel(canvas, "Veil", {}, kScreen,
                      {GetTheme().colors.menuVeil, Platform::Sprite::Shape::Rect, false});
    Widget::FillScreen(veil->gameObject());
    return canvas;
}

// The two sides mirror each other about the centre: the cores stand outside at x -720 and 720, the
// units inside at -470 and 470. Each figure is fitted to its own box, so swapping a kind keeps the
// layout.
void BuildMenuFigures(GameObject* canvas) {
    Figure(canvas, "FigureAlly", Constants::CORE_ALLY, false, {-720, -260, 0}, {360, 420});
    Figure(canvas, "FigureHero", 8, false, {-470, -330, 0}, {260, 300});
    Figure(canvas, "FigureEnemy", Constants::CORE_ENEMY, true, {720, -260, 0}, {360, 420});
    Figure(canvas, "FigureFoe", 6, true, {470, -330, 0}, {220, 260});
}

// Expects a layer without a settings dialog: each call makes a new one and adds it to listPops.
// ShowSettings does that check before it calls.
PopupSettings* BuildSettingsPopup(ManagerPopup& popups) {
    const Theme& t = GetTheme();
    GameObject* layer = popups.gameObject();
    GameObject* o = Widget::Node(layer, "PopupSettings");
    // From the top: the title, five switches a finger wide and Close, all on a face that fits
    // the shortest screen.
    const float pitch = t.sizes.touch + t.sizes.rowGap;
    const Platform::Vec2 rowSize{620, t.sizes.touch};
    Widget::Panel(o, "Edge", {}, {820, 980},
                  {t.colors.dialogEdge, Platform::Sprite::Shape::RoundRect});
    Widget::Panel(o, "Face", {}, {800, 960}, {t.colors.dialog, Platform::Sprite::Shape::RoundRect});
    Widget::TableLabel(o, "Title", {0, 405, 0}, {700, 70}, IDs::LANG_ID_SETTINGS,
                       {t.fonts.heading, t.colors.ink, 0});
    GameObject* column = Widget::Node(o, "Switches", {0, 290, 0});
    const Widget::ButtonStyle style{
        t.colors.button, t.fonts.label, t.colors.ink, {2 * t.sizes.captionPadding, 8}};
    auto row = [&](const char* name) {
        return Widget::Button(column, name, {}, rowSize, "", style);
    };
    // The order of these calls is the order of the rows on the screen, since the grid below places
    // the column's children one per row.
    EasyButton* language = row("BtnLanguage");
    EasyButton* music = row("BtnMusic");
    EasyButton* sound = row("BtnSound");
    EasyButton* free = row("BtnFreeSpawning");
    Widget::ButtonStyle danger = style;
    danger.face = t.colors.danger;
    EasyButton* reset = Widget::Button(column, "BtnReset", {}, rowSize, "", danger);
    // The grid sets the rows' places, which is why the buttons are made with an empty position.
    column->AddComponentWith<Platform::GridLayout>([pitch](Platform::GridLayout& g) {
        g.spec.perRow = 1;
        g.spec.spacing = {0, pitch};
    });
    Widget::ButtonStyle closeStyle = style;
    closeStyle.face = t.colors.close;
    // The y is the last row's centre, 290 - 4 * pitch, then a touch height for half of each
    // button, then half a dialogGap between their edges. With touch 100, rowGap 20 and dialogGap
    // 40, the last row is at -190 and Close at -310, leaving 20 between them. A sixth row would
    // need 5 * pitch here and room on the face.
    EasyButton* close = Widget::Button(
        o, "BtnClose", {0, 290 - 4 * pitch - t.sizes.touch - t.sizes.dialogGap / 2, 0},
        {300, t.sizes.touch}, ManagerLanguage::Get(IDs::LANG_ID_CLOSE), closeStyle,
        IDs::LANG_ID_CLOSE);
    PopupSettings* popup = o->AddComponentWith<PopupSettings>([&](PopupSettings& p) {
        p.btnClose = close;
        p.btnLanguage = language;
        p.btnMusic = music;
        p.btnSound = sound;
        p.btnFree = free;
        p.btnReset = reset;
    });
    // The dialog stays hidden until ShowSettings calls Init on it.
    o->SetActive(false);
    // The layer listed its popups when it was made; this one joins them.
    popups.listPops.push_back(popup);
    return popup;
}

// The switches, the music and the back key all sit on the managers object of the new layers. The
// callback back is moved into BackKey, so it must not be used after that line.
ServiceLayers BuildMenuServices(Platform::Scene& scene, GameObject* canvas,
                                std::function<void()> back) {
    // The settings dialog is made when first shown (ShowSettings), so the screen starts sooner.
    ServiceLayers layers = BuildServiceLayers(scene, canvas);
    layers.managers->AddComponent<AudioSwitches>();
    layers.managers->AddComponent<MenuMusic>();
    layers.managers->AddComponentWith<BackKey>([&](BackKey& k) { k.back = std::move(back); });
    return layers;
}

void ShowSettings() {
    ManagerPopup* popups = ManagerPopup::Instance;
    if (!popups) throw std::runtime_error("ShowSettings: the screen has no popup layer");
    // The dialog is recognised by its type, so other popups in the list don't count as it.
    const bool made = std::any_of(popups->listPops.begin(), popups->listPops.end(),
                                  [](Popup* p) { return dynamic_cast<PopupSettings*>(p); });
    if (!made) BuildSettingsPopup(*popups);
    ManagerPopup::GetPop<PopupSettings>()->Init();
}

}  // namespace Kolvar
