/*
 * Builds the barracks: a top bar, a paged grid of unit cards and one shared unit card that opens
 * over them. The order of the builders matters: BuildCards looks up the top bar by name to hang
 * the page controls in it, and the buttons of each card keep a pointer to the unit card, so both
 * must exist before the grid. The builders mostly lay out empty labels and hand them to view
 * components that look after the changing text. Purchases go through OnClickUpgrade to
 * UnitUpgrades, and the saved player level decides which kinds get a card.
 */
#include "app/BarracksScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CampaignScreens.h"
#include "app/ServiceLayers.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "campaign/CampaignTexts.h"
#include "campaign/UnitUpgrades.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "looks/BarracksViews.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitFigure.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/popups/ManagerToast.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"
#include "ui/LongPress.h"

namespace Kolvar {

using Platform::GameObject;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// Sections: the top bar; a card; the unit card; the screen.

// Two rows of four cards a page under the top bar.
constexpr int kPerRow = 4;
// Keep this at two rows of kPerRow: BuildCards takes the row from the place on the page, and a
// third row would stand at y = 180 - 2 * 440 = -700, off the screen.
constexpr int kPerPage = 8;
constexpr float kPagesX = -400;
constexpr Vec2 kCard{440, 420};
// A card is 440 x 420 with a rim of 7 on each side, so this pitch leaves 6 between neighbouring
// rims, both across and down.
constexpr Vec2 kPitch{460, 440};
constexpr float kFirstRowY = 180;
// The second row is centred at 180 - 440 = -260 and its rims end at -477, so a hint 50 high begins
// just below them, at -485.
constexpr float kHintY = -510;
// Seconds a toast stays.
constexpr float kToastTime = 1.6f;

Widget::ButtonStyle Style(Platform::Color face) {
    const Theme& t = GetTheme();
    return {face, t.fonts.panelTitle, t.colors.ink, {2 * t.sizes.captionPadding, 8}};
}

// ---- The top bar ------------------------------------------------------------------------------

void BuildTopBar(GameObject* canvas) {
    const Theme& t = GetTheme();
    GameObject* bar = Widget::Node(canvas, "TopBar");
    Widget::PanelOn(bar, {1920, t.sizes.touch + 2 * t.sizes.rowGap},
                    {t.colors.bar, Platform::Sprite::Shape::Rect, true});
    Widget::Anchor(bar, {Platform::Edge::Stretch, Platform::Edge::High, {0, 0}});
    EasyButton* map = Widget::Button(bar, "BtnMap", {}, {240, t.sizes.touch},
                                     ManagerLanguage::Get(IDs::LANG_ID_MAP), Style(t.colors.button),
                                     IDs::LANG_ID_MAP);
    map->OnClick([] { Campaign::Open(Campaign::MAP_SCENE); });
    Widget::Anchor(map->gameObject(),
                   {Platform::Edge::Low, Platform::Edge::Centre, {t.sizes.safeSide, 0}});
    Widget::TableLabel(bar, "Title", {}, {600, 90}, CampaignTexts::BARRACKS,
                       {t.fonts.heading * 1.3f, t.colors.victoryTitle, 0});
    GameObject* money = Widget::Node(bar, "Money");
    Widget::Anchor(money,
                   {Platform::Edge::High, Platform::Edge::Centre, {t.sizes.safeSide + 260, 0}});
    Platform::Text* text =
        Widget::LabelOn(money, {520, 80}, "", {t.fonts.heading, t.colors.money, 1});
    money->AddComponentWith<MoneyView>([&](MoneyView& v) { v.txt = text; });
}

// ---- A card -----------------------------------------------------------------------------------

// Buys a level; the card and the money show it. A refusal says why in a toast.
void OnClickUpgrade(int kindId) {
    // One call both checks and buys, so the price is not tested here first and the two cannot
    // disagree. Done and Unknown bring no toast.
    switch (UnitUpgrades::BuyAndSave(kindId)) {
        case UnitUpgrades::Result::NeedMoney:
            ManagerToast::Show(ManagerLanguage::Get(IDs::LANG_ID_NEED_MORE_MONEY), kToastTime);
            break;
        case UnitUpgrades::Result::MaxLevel:
            ManagerToast::Show(ManagerLanguage::Get(CampaignTexts::MAX_LEVEL), kToastTime);
            break;
        case UnitUpgrades::Result::Done:
        case UnitUpgrades::Result::Unknown:
            break;
    }
}

// A card of kind at, its parts looked after by its view; a long press or i opens the unit card.
GameObject* BuildCard(GameObject* grid, const UnitData& kind, Vec3 at, UnitInfoView* info) {
    const Theme& t = GetTheme();
    using Shape = Platform::Sprite::Shape;
    GameObject* card = Widget::Node(grid, "Unit" + std::to_string(kind.id), at);
    // The rim is an image on the card object itself, and the view gets it as imgEdge to look after
    // the rarity frame.
    Platform::Image* edge =
        Widget::PanelOn(card, {kCard.x + 14, kCard.y + 14}, {t.colors.rarity[0], Shape::RoundRect});
    // The face takes no taps, which leaves a press on it to the card object, where the LongPress
    // sits.
    Widget::Panel(card, "Face", {}, kCard, {t.colors.dialog, Shape::RoundRect, false});
    const Widget::TextStyle body{t.fonts.panelTitle, t.colors.ink, 0};
    const Widget::TextStyle soft{t.fonts.panelTitle, t.colors.hint, -1};
    // The labels start empty because level, health and damage change with a purchase;
    // BarracksCardView gets them together with the kind's id.
    Platform::Text* name = Widget::Label(card, "Name", {0, 172, 0}, {420, 52}, "",
                                         {t.fonts.panelTitle * 1.15f, t.colors.ink, 0});
    Platform::Text* rarity = Widget::Label(card, "Rarity", {-105, 124, 0}, {200, 46}, "", body);
    Platform::Text* level = Widget::Label(card, "Level", {105, 124, 0}, {200, 46}, "",
                                          {t.fonts.panelTitle, t.colors.victoryTitle, 0});
    AddUnitFigure(card, "Figure", kind, false, {-125, -85, 0}, {170, 190});
    Platform::Text* hpTitle = Widget::Label(card, "HealthTitle", {80, 72, 0}, {250, 44}, "", soft);
    Platform::Text* hp = Widget::Label(card, "Health", {80, 34, 0}, {250, 46}, "",
                                       {t.fonts.panelTitle, t.colors.ink, -1});
    Platform::Text* damageTitle =
        Widget::Label(card, "DamageTitle", {80, -8, 0}, {250, 44}, "", soft);
    Platform::Text* damage = Widget::Label(card, "Damage", {80, -46, 0}, {250, 46}, "",
                                           {t.fonts.panelTitle, t.colors.ink, -1});
    EasyButton* upgrade = Widget::Button(card, "BtnUpgrade", {-58, -140, 0}, {300, t.sizes.touch},
                                         "", Style(t.colors.confirm));
    EasyButton* more = Widget::Button(card, "BtnInfo", {160, -140, 0}, {100, t.sizes.touch}, "i",
                                      {t.colors.go, t.fonts.heading, t.colors.ink, {0, 0}});
    // The handlers run long after this function has returned, so they copy the id and hold no
    // reference to kind.
    const int id = kind.id;
    upgrade->OnClick([id] { OnClickUpgrade(id); });
    more->OnClick([info, id] { info->Show(id); });
    card->AddComponentWith<LongPress>(
        [&](LongPress& l) { l.actHold = [info, id] { info->Show(id); }; });
    card->AddComponentWith<BarracksCardView>([&](BarracksCardView& v) {
        v.kindId = id;
        v.imgEdge = edge;
        v.txtName = name;
        v.txtRarity = rarity;
        v.txtLevel = level;
        v.txtHpTitle = hpTitle;
        v.txtHp = hp;
        v.txtDamageTitle = damageTitle;
        v.txtDamage = damage;
        v.btnUpgrade = upgrade;
    });
    return card;
}

// ---- The unit card ----------------------------------------------------------------------------

UnitInfoView* BuildUnitInfo(GameObject* canvas) {
    const Theme& t = GetTheme();
    using Shape = Platform::Sprite::Shape;
    GameObject* root = Widget::Node(canvas, "UnitInfo");
    GameObject* panel = Widget::Node(root, "Panel");
    // The shade takes taps, so the cards and the top bar beneath cannot be pressed while the unit
    // card is open. It is stretched over the screen, because on a shape other than 1920 x 1080 a
    // fixed size would leave the sides uncovered.
    Widget::PanelOn(panel, {1920, 1080}, {t.colors.shade, Shape::Rect, true});
    Widget::FillScreen(panel);
    Platform::Image* edge =
        Widget::Panel(panel, "Edge", {}, {1320, 760}, {t.colors.rarity[0], Shape::RoundRect});
    Widget::Panel(panel, "Face", {}, {1300, 740}, {t.colors.dialog, Shape::RoundRect});
    // The text column is 900 wide about x = 150, so it runs from -300 to 600, inside the face,
    // which ends at 650. The figure stands to its left.
    const float textX = 150;
    const Vec2 line{900, 56};
    const Widget::TextStyle title{t.fonts.heading, t.colors.victoryTitle, -1};
    const Widget::TextStyle body{t.fonts.heading * 0.85f, t.colors.ink, -1};
    Platform::Text* name = Widget::Label(panel, "Name", {textX, 300, 0}, line, "",
                                         {t.fonts.heading * 1.4f, t.colors.ink, -1});
    Platform::Text* rarity = Widget::Label(panel, "Rarity", {textX, 225, 0}, line, "", body);
    Platform::Text* stats = Widget::Label(panel, "Stats", {textX, 150, 0}, line, "", body);
    Platform::Text* goodTitle = Widget::Label(panel, "GoodTitle", {textX, 60, 0}, line, "", title);
    Platform::Text* good = Widget::Label(panel, "Good", {textX, 0, 0}, line, "", body);
    Platform::Text* weakTitle = Widget::Label(panel, "WeakTitle", {textX, -90, 0}, line, "", title);
    Platform::Text* weak = Widget::Label(panel, "Weak", {textX, -150, 0}, line, "", body);
    // The figure has to be made with some kind, so the first row of the table serves until a card
    // asks for its own. With an empty table the view holds a null figure.
    const UnitData* any = UnitData::ListUnitData().empty() ? nullptr : &UnitData::ListUnitData()[0];
    Platform::InterfaceSkeleton* figure =
        any ? AddUnitFigure(panel, "Figure", *any, false, {-430, -200, 0}, {300, 340}) : nullptr;
    EasyButton* close = Widget::Button(panel, "BtnClose", {textX, -280, 0}, {300, t.sizes.touch},
                                       ManagerLanguage::Get(IDs::LANG_ID_CLOSE),
                                       Style(t.colors.close), IDs::LANG_ID_CLOSE);
    // The view sits on root, not on the panel it looks after: switching the panel off leaves the
    // view's own object active.
    UnitInfoView* view = root->AddComponentWith<UnitInfoView>([&](UnitInfoView& v) {
        v.nPanel = panel;
        v.figure = figure;
        v.imgEdge = edge;
        v.txtName = name;
        v.txtRarity = rarity;
        v.txtStats = stats;
        v.txtGoodTitle = goodTitle;
        v.txtGood = good;
        v.txtWeakTitle = weakTitle;
        v.txtWeak = weak;
    });
    close->OnClick([view] { view->Hide(); });
    panel->SetActive(false);
    return view;
}

// The cards, two rows of four a page; with more kinds, pages turned in the top bar.
void BuildCards(GameObject* canvas, UnitInfoView* info) {
    const Theme& t = GetTheme();
    GameObject* grid = Widget::Node(canvas, "Cards");
    // The list is taken once, for the level saved at this moment, so a kind unlocked later appears
    // when the screen is built again.
    const std::vector<const UnitData*> kinds = UnitUpgrades::Unlocked(SaveData::Instance().Lv());
    std::vector<GameObject*> cards;
    const int count = static_cast<int>(kinds.size());
    for (int i = 0; i < count; ++i) {
        // Splits the index into a page, a row and a column. With 6 kinds, i = 5 has onPage 5 and
        // pageStart 0, which gives row 1 and column 1.
        const int onPage = i % kPerPage, pageStart = i - onPage;
        const int row = onPage / kPerRow, column = onPage % kPerRow;
        // Counts the cards in this row, so that a short last row is centred too. For that sixth
        // card it is min(4, 6 - 0 - 4) = 2, which puts it at x = (1 - 0.5) * 460 = 230 and y =
        // -260, with its neighbour at x = -230.
        const int inRow = std::min(kPerRow, count - pageStart - row * kPerRow);
        // Dividing by 2.0f keeps the half: whole-number division would push a row of two or four
        // cards half a pitch to the right.
        const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * kPitch.x;
        cards.push_back(BuildCard(grid, *kinds[i], {x, kFirstRowY - row * kPitch.y, 0}, info));
    }
    // In the top bar between Map and the title.
    GameObject* controls = Widget::Node(canvas->FindChild("TopBar"), "Pages", {kPagesX, 0, 0});
    EasyButton* previous = Widget::Button(controls, "BtnPrevious", {-120, 0, 0},
                                          {t.sizes.touch, t.sizes.touch}, "<", Style(t.colors.go));
    EasyButton* next = Widget::Button(controls, "BtnNext", {120, 0, 0},
                                      {t.sizes.touch, t.sizes.touch}, ">", Style(t.colors.go));
    Platform::Text* label =
        Widget::Label(controls, "Page", {}, {120, 60}, "", {t.fonts.panelTitle, t.colors.ink, 0});
    // The group gets the cards of every page. They all exist at once and later pages lie over the
    // first, so only one page may show at a time.
    PagedGroup* pages = grid->AddComponentWith<PagedGroup>([&](PagedGroup& g) {
        g.items = cards;
        g.perPage = kPerPage;
        g.nControls = controls;
        g.txtPage = label;
    });
    previous->OnClick([pages] { pages->Previous(); });
    next->OnClick([pages] { pages->Next(); });
    // Chosen last, when the group has its cards and controls; without it no page would have been
    // picked yet.
    pages->Show(0);
}

}  // namespace

// The unit card is needed before the cards but has to lie over them, so it is built early and
// moved to the end of its siblings once the grid and the hint are there.
void BuildBarracksScreen(Platform::Scene& scene) {
    const Theme& t = GetTheme();
    GameObject* canvas = BuildMenuBase(scene);
    BuildTopBar(canvas);
    UnitInfoView* info = BuildUnitInfo(canvas);
    BuildCards(canvas, info);
    Widget::TableLabel(canvas, "Hint", {0, kHintY, 0}, {1800, 50}, CampaignTexts::HOLD_FOR_INFO,
                       {t.fonts.panelTitle, t.colors.hint, 0});
    // The unit card lies over the cards.
    info->gameObject()->SetAsLastSibling();
    // Escape or a phone's Back closes the unit card, else goes back to the map.
    BuildMenuServices(scene, canvas, [info] {
        if (info->shown())
            info->Hide();
        else
            Campaign::Open(Campaign::MAP_SCENE);
    });
}

// Only a builder is registered, so the cards are made from the save as it stands each time the
// scene is built.
void RegisterBarracksScreen(Platform::Engine& engine) {
    engine.RegisterScene(Campaign::BARRACKS_SCENE,
                         [](Platform::Scene& s) { BuildBarracksScreen(s); });
}

}  // namespace Kolvar
