/*
 * Assembles the level editor's scene from code and connects its parts. BuildEditorScreen first
 * makes the objects (background, card template, top bar, add panel), then the WorldEditor
 * component that receives pointers to them, and then the level panel and the tools, which need
 * that component to exist. One palette and one art book are shared by the field cards and the
 * palette slots. Later steps find objects by name under the canvas, so names such as "Field" and
 * "InspectorBar" are part of the wiring. The scene registered by RegisterEditorScreen works out
 * its file path at every build and passes in the same carry, which is how work outlives a test
 * battle.
 */
#include "app/EditorScreen.h"

#include "app/ServiceLayers.h"
#include "services/popups/ManagerToast.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/BattleScreen.h"
#include "app/EditorBar.h"
#include "app/EditorTools.h"
#include "campaign/CampaignFlow.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/UnitData.h"
#include "editor/EditorCarry.h"
#include "editor/EditorCommand.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorSession.h"
#include "editor/EditorTexts.h"
#include "editor/LevelFilePrompts.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectPrefab.h"
#include "editor/ObjectSlot.h"
#include "editor/WorldEditor.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitCardView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::InputField;
using Platform::Scene;
using Platform::Text;
using Platform::Vec2;
using Platform::Vec3;
using WorldEditor::LevelManager;
using WorldEditor::ObjectData;
using WorldEditor::ObjectDataRef;
using WorldEditor::ObjectPrefab;
using WorldEditor::ObjectSlot;

namespace {

// Sections: looks; builders of each part; the level file.

constexpr const char* kEditorObject = "Editor";
// Children of the canvas are drawn in the order they are made, later ones on top, so the order of
// the builder calls in BuildEditorScreen is also the stacking order.
constexpr const char* kCanvasObject = "Canvas";
// With the band below it the panel's centre lies 160 + 145 = 305 above the screen's lower edge, so
// it covers the heights from 145 to 465.
constexpr float kAddPanelHeight = 320;
// BuildBottomBand writes the same height as plain numbers (145, and 72.5 for its centre), so a
// change here has to be made there too, or the add panel and the toasts no longer clear the band.
constexpr float kBottomBandHeight = 145;  // the timeline band under the field (EditorTools)

// ---- Looks ------------------------------------------------------------------------------------

// A unit card's picture: a white card the card view tints by side.
Platform::SpriteRef CardPicture() {
    // The shape is made in whole pixels: a fraction in the theme's card size is cut off, not
    // rounded.
    const Vec2 size = GetTheme().sizes.card;
    return Platform::MakeShapeSprite("editor/unit-card", Platform::Sprite::Shape::RoundRect,
                                     Color::White(), static_cast<int>(size.x),
                                     static_cast<int>(size.y));
}

// A card's figure stands on the card's foot; its kind and skin are the card view's.
Platform::InterfaceSkeleton* Figure(GameObject* picture) {
    // Positions count from the parent's centre, so minus half the height is the card's lower edge
    // and the 10 lifts the feet just above it: on a card 140 high the figure stands at -60.
    GameObject* o = Widget::Node(picture, "Figure", {0, -GetTheme().sizes.card.y / 2 + 10, 0});
    // Facing left as the enemy does; mirrored with the picture, right as the player's units.
    o->SetLocalScale({-1, 1, 1});
    return o->AddComponent<Platform::InterfaceSkeleton>();
}

// The parts of a unit card its view dresses.
struct CardParts {
    // The caller makes these three before it calls DressCard, which only stores the pointers in
    // the view.
    Image* card;
    Platform::InterfaceSkeleton* figure;
    Text* name;
};
// Returns the view because one link is left to the caller: a card on the field sets `placed`, a
// palette slot sets `slot`. That link is what tells the two uses of the same view apart.
UnitCardView& DressCard(GameObject* o, const std::shared_ptr<const UnitArtBook>& art,
                        const CardParts& parts) {
    return *o->AddComponentWith<UnitCardView>([&](UnitCardView& v) {
        v.art = art;
        v.card = parts.card;
        v.figure = parts.figure;
        v.name = parts.name;
    });
}

// ---- Builders of each part --------------------------------------------------------------------

void BuildFieldBackground(GameObject* canvas) {
    const Theme& t = GetTheme();
    const Theme::Colors& c = t.colors;
    // Built before the field and the bars, so that it stays behind them.
    GameObject* back = canvas->CreateChild("FieldBackground");
    // The ground fills the screen, the lane and the centre line run to its edges.
    Widget::FillScreen(
        Widget::Panel(back, "Ground", {0, -50, 0}, {1920, 980}, t.Surface(c.field, false))
            ->gameObject());
    // Stretches sideways only: the lane keeps its height of 640 on any screen, while the centre
    // line below does the reverse and keeps its width of 2.
    Widget::Anchor(
        Widget::Panel(back, "Lane", {0, 0, 0}, {1920, 640}, t.Surface(c.lane, false))->gameObject(),
        {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});
    Widget::Anchor(
        Widget::Panel(back, "Centre", {0, -50, 0}, {2, 980}, t.Surface(c.centreLine, false))
            ->gameObject(),
        {Platform::Edge::Centre, Platform::Edge::Stretch, {0, 0}});
    const struct {
        const char* name;
        float x;
        bool enemy;
        const char* caption;
        int textId;
    } cores[] = {{"AllyCore", kAllyCoreX, false, "ALLY CORE", IDs::LANG_ID_UNIT_CORE_ALLY},
                 {"EnemyCore", kEnemyCoreX, true, "ENEMY CORE", IDs::LANG_ID_UNIT_CORE_ENEMY}};
    for (const auto& core : cores) {
        // Red, green and blue come from the team, the transparency from the theme's marker colour,
        // of which nothing but the alpha is used.
        Color color = TeamColor(core.enemy);
        color.a = c.coreMarkerAlpha.a;
        Image* marker = Widget::Panel(back, core.name, {core.x, 0, 0}, {140, 140},
                                      {color, Platform::Sprite::Shape::Ellipse, false});
        // The disc has a radius of 70 and the caption, 30 high, is centred 100 below the middle.
        // Its upper edge is therefore at -85, which leaves 15 free under the disc.
        Widget::TableLabelOn(Widget::Node(marker->gameObject(), "Caption", {0, -100, 0}),
                             core.textId, core.caption, {220, 30},
                             t.Text(t.fonts.caption, 0, c.hint));
    }
}

// The widget pool's template: the unit's card with its figure and name, the side and delete
// buttons above it and the two time fields below it.
ObjectPrefab* BuildWidgetTemplate(GameObject* widgets, const ObjectDataRef& palette,
                                  const std::shared_ptr<const UnitArtBook>& art) {
    const Theme& t = GetTheme();
    GameObject* o = widgets->CreateChild("Widget");
    Image* picture =
        Widget::Panel(o, "Picture", {0, 0, 0}, t.sizes.card, t.Surface(Color::White(), true));
    // The picture starts with a shared placeholder; no unit kind is chosen while the template is
    // being built.
    picture->sprite = ObjectPrefab::PlaceholderSprite();
    Platform::InterfaceSkeleton* figure = Figure(picture->gameObject());
    // Above the figure's head, where it stays readable.
    Text* id = Widget::Label(picture->gameObject(), "Id", {0, 49, 0}, {96, 32}, "",
                             t.Text(t.fonts.cardName, 0, Color::Black()));
    // The name hangs on the card's root, not on the picture, so mirroring the picture does not
    // turn its letters round. Its centre is 13 below the card's upper edge and its box is 22 high,
    // so it ends 2 inside the card; it may stick out 6 at either side.
    Text* name =
        Widget::Label(o, "Name", {0, t.sizes.card.y / 2 - 13, 0}, {t.sizes.card.x + 12, 22}, "",
                      t.Text(t.fonts.cardName, 0, t.colors.cardInk));
    // The buttons reach up to 86 + 17 = 103 above the card's centre. BuildEditorTools keeps 106
    // free there when it sets the field's bounds, so a button moved higher needs that number
    // raised as well, or it can end up under the inspector bar.
    EasyButton* swap =
        Widget::Button(o, "BtnSwap", {-32, 86, 0}, {44, 34}, "\u21C4", t.ToolButton(t.colors.go));
    EasyButton* x = Widget::Button(o, "BtnX", {32, 86, 0}, {44, 34}, "X",
                                   t.ToolButton(t.colors.danger, t.fonts.caption));
    Widget::Label(o, "AppearLabel", {-52, -86, 0}, {36, 30}, "t", t.Text(t.fonts.cardCaption, 1));
    InputField* appear = Widget::Field(o, "TimeAppear", {14, -86, 0}, {84, 30}, t.fonts.caption);
    Widget::Label(o, "IdleLabel", {-52, -120, 0}, {36, 30},
                  WorldEditor::EditorText(WorldEditor::kTextIdle), t.Text(t.fonts.small, 1));
    // The lowest part of the card: it ends at -120 - 15 = -135, and the field's lower bound in
    // BuildEditorTools leaves 138 for it.
    InputField* idle = Widget::Field(o, "TimeIdle", {14, -120, 0}, {84, 30}, t.fonts.caption);
    // Both times use the plain decimal content; the signed kind is kept for positions and for the
    // shift of a wave, which can be negative.
    appear->content = idle->content = InputField::Content::Decimal;
    appear->tabScopeUp = idle->tabScopeUp = 1;  // Tab keeps to the card's two times
    o->SetActive(false);
    ObjectPrefab* prefab = o->AddComponentWith<ObjectPrefab>([&](ObjectPrefab& p) {
        p.objectData = palette;
        p.btnX = x;
        p.btnSwap = swap;
        p.ebTimeAppear = appear;
        p.ebTimeIdle = idle;
        p.image = picture;
        p.txtId = id;
    });
    // The card has two texts with different owners: `name` goes to the card view, while `id` was
    // given to the ObjectPrefab above.
    DressCard(o, art, {picture, figure, name}).placed = prefab;
    return prefab;
}

// Carries the finished widgets from BuildTopBar to BuildEditorScreen. Most of them end up in
// WorldEditor; `btnLeave` goes to the session, and `fit` gets its world and the bar below it only
// after the tools are built.
struct TopBar {
    Text* txtLevel;
    EasyButton* btnLevel;
    Text* txtWave;
    EasyButton *btnPrevWave, *btnNextWave, *btnAddWave, *btnDeleteWave, *btnCopyWave, *btnPasteWave;
    InputField* ebEnemyHP;
    EasyButton *btnSave, *btnTest, *btnAdd, *btnLeave;
    EditorBarFit* fit;
};

// The widgets in the row are made at x 0 and get their places from EditorBarFit. What counts here
// is the order of the calls: it is the order of the items in the fit's lists. A new item goes in
// where it should stand in the row.
TopBar BuildTopBar(GameObject* canvas) {
    const Theme& th = GetTheme();
    const Theme::Colors& c = th.colors;
    GameObject* bar = canvas->CreateChild("TopBar");
    // The bar is 100 high, so a centre 50 below the screen's top makes it touch the upper edge.
    Widget::Anchor(bar, {Platform::Edge::Centre, Platform::Edge::High, {0, 50}});
    Image* back = Widget::Panel(bar, "Back", {0, 0, 0}, {1920, 100}, th.Surface(c.bar, true));
    Widget::Anchor(back->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    // The items run from the screen's left edge, however wide the screen is; the fit lays them
    // out for the display (taller buttons on a phone).
    GameObject* items = Widget::Node(bar, "Items");
    // Puts the row's zero point 960 to the right of the screen's left edge, so x = -960 is that
    // edge at any width. On a canvas 2400 wide the zero point lies at -1200 + 960 = -240, and -960
    // from there is -1200, the edge again.
    Widget::Anchor(items, {Platform::Edge::Low, Platform::Edge::Centre, {960, 0}});
    auto* fit = bar->AddComponentWith<EditorBarFit>([&](EditorBarFit& f) {
        f.back = back;
        f.gap = th.sizes.rowGap;
    });
    float skip = 0;
    // Adds one entry to each of three lists, so that the same index means the same item in all of
    // them; they must stay equally long. The waiting `skip` is stored with this item and then
    // cleared, so it widens one gap only: set to 14 before TxtWave, it gives TxtWave 14 and
    // BtnPrevWave 0.
    auto place = [&](GameObject* item, float width) {
        fit->items.push_back(item);
        fit->widths.push_back(width);
        fit->gapsBefore.push_back(skip);
        skip = 0;
    };
    const float h = EditorBarFit::kButtonHeight;
    // A caption with a text number follows the player's language.
    auto button = [&](const char* name, float width, const std::string& caption, Color face,
                      int textId = -1) {
        // Without a text number the caption is just the string passed in, which suits the arrows
        // and the captions that already come from EditorText.
        EasyButton* b = Widget::Button(items, name, {0, 0, 0}, {width, h}, caption,
                                       th.ToolButton(face), textId);
        place(b->gameObject(), width);
        return b;
    };
    auto label = [&](const char* name, float width, const std::string& text,
                     const Widget::TextStyle& style) {
        Text* t = Widget::Label(items, name, {0, 0, 0}, {width, 64}, text, style);
        place(t->gameObject(), width);
        return t;
    };
    // Starts with null pointers, so a member that has not been filled in yet can be told from a
    // built one. From here on `t` is the bar, which is why the theme is called `th` in this
    // function.
    TopBar t{};
    t.txtLevel =
        label("TxtLevel", 130, WorldEditor::EditorText(WorldEditor::kTextLevelNumbered, {"1"}),
              th.Text(th.fonts.label));
    t.btnLevel =
        button("BtnLevel", 130, WorldEditor::EditorText(WorldEditor::kTextLevels), c.button);
    skip = 14;
    t.txtWave =
        label("TxtWave", 125, WorldEditor::EditorText(WorldEditor::kTextWaveNumbered, {"1"}),
              th.Text(th.fonts.label));
    t.btnPrevWave = button("BtnPrevWave", 64, "\u25C0", c.button);
    t.btnNextWave = button("BtnNextWave", 64, "\u25B6", c.button);
    t.btnAddWave = button("BtnAddWave", 96, "ADD", c.button, IDs::LANG_ID_ADD_WAVE);
    t.btnDeleteWave = button("BtnDeleteWave", 110, "DELETE", c.danger, IDs::LANG_ID_DELETE_WAVE);
    t.btnCopyWave = button("BtnCopyWave", 100, "COPY", c.button, IDs::LANG_ID_COPY_WAVE);
    t.btnPasteWave = button("BtnPasteWave", 100, "PASTE", c.button, IDs::LANG_ID_PASTE_WAVE);
    skip = 14;
    // The `label` helper takes finished text and this caption comes from the language table, so it
    // is made by hand. It then has to be passed to `place` by hand too, or the fit would not know
    // about it.
    GameObject* hp = Widget::Node(items, "EnemyHPLabel");
    Widget::TableLabelOn(hp, IDs::LANG_ID_ENEMY_HP, "ENEMY HP", {110, 64},
                         th.Text(th.fonts.caption, 1, c.hint));
    place(hp, 110);
    t.ebEnemyHP = Widget::Field(items, "EbEnemyHP", {0, 0, 0}, {150, 54}, th.fonts.field);
    t.ebEnemyHP->content = InputField::Content::WholeNumber;
    // The width is stated twice, in the field's size and here; the two must agree, because the fit
    // goes by the width it is told.
    place(t.ebEnemyHP->gameObject(), 150);
    skip = 14;
    t.btnSave = button("BtnSave", 110, "SAVE", c.confirm, IDs::LANG_ID_SAVE);
    t.btnTest = button("BtnTest", 110, "TEST", c.test, IDs::LANG_ID_TEST);
    t.btnAdd = button("BtnAdd", 150, "ADD UNIT", c.go, IDs::LANG_ID_ADD_UNIT);
    // The way out, at the screen's right edge.
    t.btnLeave =
        Widget::Button(bar, "BtnLeave", {0, 0, 0}, {100, h},
                       WorldEditor::EditorText(WorldEditor::kTextLeave), th.ToolButton(c.button));
    Widget::Anchor(t.btnLeave->gameObject(),
                   {Platform::Edge::High, Platform::Edge::Centre, {65, 0}});
    // The button hangs on the bar itself, not in the row, so it has no width or gap entry and
    // reaches the fit by this separate list.
    fit->others = {t.btnLeave};
    t.fit = fit;
    return t;
}

// `nAdd` is the whole panel and `slot` the single palette slot made here, which WorldEditor
// receives as a list of one.
struct AddPanel {
    GameObject* nAdd;
    EasyButton* btnBack;
    ObjectSlot* slot;
};

// The add panel along the bottom, hidden at start, with the palette slot template.
AddPanel BuildAddPanel(GameObject* canvas, const ObjectDataRef& palette,
                       const std::shared_ptr<const UnitArtBook>& art) {
    const Theme& t = GetTheme();
    // BuildEditorTools looks up "AddPanel" and its child "Back" by name, to refuse units dropped
    // on the panel. Under another name the panel would no longer count as covered ground.
    GameObject* panel = canvas->CreateChild("AddPanel");
    // Above the timeline band, which stays in view.
    Widget::Anchor(panel, {Platform::Edge::Centre,
                           Platform::Edge::Low,
                           {0, kAddPanelHeight / 2 + kBottomBandHeight}});
    Widget::Anchor(Widget::Panel(panel, "Back", {0, 0, 0}, {1920, kAddPanelHeight},
                                 t.Surface(t.colors.panel, true))
                       ->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    Widget::Label(panel, "Title", {-300, 130, 0}, {1200, 40},
                  WorldEditor::EditorText(WorldEditor::kTextAddTitle), t.Text(t.fonts.button, -1));
    EasyButton* back = Widget::Button(panel, "BtnBack", {860, 130, 0}, {160, 50}, "CLOSE",
                                      t.ToolButton(t.colors.button), IDs::LANG_ID_CLOSE);
    // At the screen's right edge, above the slots.
    Widget::Anchor(back->gameObject(), {Platform::Edge::High, Platform::Edge::Centre, {20, 130}});
    GameObject* slots = Widget::Node(panel, "Slots", {0, 10, 0});
    // The slot below is given no position of its own: the grid sets the spacing and the number per
    // row, both from the theme.
    slots->AddComponentWith<Platform::GridLayout>([&](Platform::GridLayout& g) {
        g.spec = {t.sizes.paletteSpacing, t.sizes.palettePerRow};
    });

    GameObject* o = slots->CreateChild("Slot");
    // The picture sits on the slot object itself instead of on a child, so the button, the slot
    // and the card view share one object.
    Image* picture = Widget::PanelOn(o, t.sizes.card, t.Surface(Color::White(), true));
    picture->sprite = ObjectPrefab::PlaceholderSprite();
    Platform::InterfaceSkeleton* figure = Figure(o);
    Text* caption =
        Widget::Label(o, "Caption", {0, -90, 0}, {136, 30}, "", t.Text(t.fonts.cardCaption));
    // Added by hand instead of through Widget::Button, because the button's face is the unit card
    // already on this object and its text is the caption under the card. The card view gets the
    // same caption as its name text.
    EasyButton* button = o->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = picture;
        b.txt = caption;
    });
    ObjectSlot* slot = o->AddComponentWith<ObjectSlot>([&](ObjectSlot& s) {
        s.objectData = palette;
        s.button = button;
        s.image = picture;
    });
    DressCard(o, art, {picture, figure, caption}).slot = slot;
    panel->SetActive(false);
    return {panel, back, slot};
}

// The level list panel at the left, hidden at start.
LevelManager* BuildLevelPanel(GameObject* canvas, WorldEditor::WorldEditor* world) {
    const Theme& t = GetTheme();
    // A second name for the same theme; `t` and `th` can be used alike below.
    const Theme& th = t;
    const Theme::Colors& c = th.colors;
    GameObject* panel = canvas->CreateChild("LevelPanel");
    // Placed from the canvas centre and not anchored to an edge, unlike the bars. With its size of
    // 560 it covers x from -900 to -340 and y from -140 to 420.
    panel->SetLocalPosition({-620, 140, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {560, 560}, t.Surface(c.panel, true));
    auto button = [&](const char* name, Vec3 at, Vec2 size, const std::string& caption, Color face,
                      int textId = -1) {
        return Widget::Button(panel, name, at, size, caption, t.ToolButton(face), textId);
    };
    Text* title = Widget::Label(panel, "TxtLevel", {0, 220, 0}, {520, 60},
                                WorldEditor::EditorText(WorldEditor::kTextLevelCount, {"1"}),
                                t.Text(th.fonts.panelTitle));
    Widget::Label(panel, "NumberLabel", {-90, 140, 0}, {340, 36},
                  WorldEditor::EditorText(WorldEditor::kTextLevelNumber),
                  t.Text(th.fonts.caption, -1, c.hint));
    InputField* number = Widget::Field(panel, "EbLevel", {-80, 90, 0}, {340, 56}, th.fonts.label);
    number->content = InputField::Content::WholeNumber;
    EasyButton* go = button("BtnGo", {180, 90, 0}, {140, 60},
                            WorldEditor::EditorText(WorldEditor::kTextGo), c.go);
    EasyButton* add =
        button("BtnAdd", {-130, -20, 0}, {240, 64}, "ADD AFTER", c.confirm, IDs::LANG_ID_ADD_LEVEL);
    EasyButton* del = button("BtnDelete", {130, -20, 0}, {240, 64}, "DELETE", c.danger,
                             IDs::LANG_ID_DELETE_LEVEL);
    EasyButton* clone = button("BtnClone", {-130, -110, 0}, {240, 64},
                               WorldEditor::EditorText(WorldEditor::kTextClone), c.button);
    EasyButton* back = button("BtnBack", {130, -110, 0}, {240, 64},
                              WorldEditor::EditorText(WorldEditor::kTextBack), c.button);
    Widget::Label(panel, "Hint", {0, -210, 0}, {520, 60},
                  WorldEditor::EditorText(WorldEditor::kTextLevelHint),
                  t.Text(th.fonts.small, 0, c.hint));
    panel->SetActive(false);
    // The manager and the editor point at each other. The editor has to exist first and is passed
    // in as `world`; the way back, `world->levelManager`, is set by the caller from this return
    // value.
    return panel->AddComponentWith<LevelManager>([&](LevelManager& m) {
        m.world = world;
        m.btnBack = back;
        m.txtLevel = title;
        m.ebLevel = number;
        m.btnGo = go;
        m.btnClone = clone;
        m.btnAdd = add;
        m.btnDelete = del;
    });
}

}  // namespace

// Makes a new palette at every call, so two screens do not share one.
ObjectDataRef RosterPalette() {
    auto palette = std::make_shared<ObjectData>();
    for (const UnitData& kind : UnitData::ListUnitData()) {
        // The cores are not units a designer places: each has its fixed marker on the field, drawn
        // by BuildFieldBackground.
        if (kind.id == Constants::CORE_ALLY || kind.id == Constants::CORE_ENEMY) continue;
        palette->arrUnit.push_back({kind.id, CardPicture()});
    }
    return palette;
}

void BuildEditorScreen(Scene& scene, const std::string& loadPath,
                       std::shared_ptr<WorldEditor::EditorCarry> carry) {
    // FindEditor looks for this object by the same constant, and the WorldEditor component is
    // added to it further down.
    GameObject* editor = scene.CreateObject(kEditorObject);
    scene.CreateObject("Camera")->AddComponent<Platform::Camera>();
    GameObject* canvas = scene.CreateObject(kCanvasObject);
    canvas->AddComponent<Platform::Canvas>();

    // The card template, the slot template and the editor itself all hold this one palette, so the
    // kinds they know are the same.
    const ObjectDataRef palette = RosterPalette();
    const std::shared_ptr<const UnitArtBook> art = UnitArtBook::Roster();

    BuildFieldBackground(canvas);
    // BuildEditorTools finds this object by its name. If it were missing there, the editor would
    // get no grid, no tap band and no box selection.
    GameObject* field = canvas->CreateChild("Field");
    GameObject* widgets = field->CreateChild("Widgets");
    ObjectPrefab* widget = BuildWidgetTemplate(widgets, palette, art);
    const TopBar bar = BuildTopBar(canvas);
    const AddPanel add = BuildAddPanel(canvas, palette, art);

    auto* world =
        editor->AddComponentWith<WorldEditor::WorldEditor>([&](WorldEditor::WorldEditor& w) {
            // A file opened in the "Levels" dialog stays open across a test battle.
            w.LOAD_PATH = carry && !carry->path.empty() ? carry->path : loadPath;
            // A list of one template. BuildEditorTools still adds the selection frame to it, so
            // cards should be copied from it only after that call.
            w.listPrefab = {widget};
            w.btnLevel = bar.btnLevel;
            w.txtLevel = bar.txtLevel;
            w.btnPrevWave = bar.btnPrevWave;
            w.btnNextWave = bar.btnNextWave;
            w.btnDeleteWave = bar.btnDeleteWave;
            w.btnCopyWave = bar.btnCopyWave;
            w.btnPasteWave = bar.btnPasteWave;
            w.btnAddWave = bar.btnAddWave;
            w.ebEnemyHP = bar.ebEnemyHP;
            w.txtWave = bar.txtWave;
            w.objectData = palette;
            w.btnAdd = bar.btnAdd;
            w.nAdd = add.nAdd;
            w.btnBack = add.btnBack;
            w.objSlot = {add.slot};
            w.btnSave = bar.btnSave;
            w.btnTest = bar.btnTest;
        });
    // Has to wait until here, because the panel's builder needs the finished `world`.
    world->levelManager = BuildLevelPanel(canvas, world);
    // Selection, inspector, entry list, timeline, checks, undo, shortcuts and the questions.
    WorldEditor::EditorSession* session = BuildEditorTools(canvas, world);
    session->btnLeave = bar.btnLeave;
    // Moves the carry away, so this must stay after the choice of LOAD_PATH above, which still
    // reads its path.
    session->carry = std::move(carry);
    session->onLeave = [] { Campaign::Open(Campaign::HOME_SCENE); };
    // Completes the fit started in BuildTopBar. These links cannot be set earlier, since the
    // inspector bar is made by BuildEditorTools; if the bar is not found, `below` is null,
    // `belowItems` is empty and `belowBack` is left as it was.
    bar.fit->world = world;
    bar.fit->below = canvas->FindChild("InspectorBar");
    bar.fit->belowItems = InspectorRow(canvas);
    if (GameObject* back = bar.fit->below ? bar.fit->below->FindChild("Back") : nullptr)
        bar.fit->belowBack = back->GetComponent<Image>();
    // The service layers on top of everything: popups and the error dialog, toasts, loading.
    const ServiceLayers layers = BuildServiceLayers(scene, canvas);
    // Toasts over the field just above the timeline band, clear of the bars and the inspector.
    if (layers.toast)
        Widget::Anchor(layers.toast->gameObject(),
                       {Platform::Edge::Centre, Platform::Edge::Low, {0, kBottomBandHeight + 70}});
}

void RegisterEditorScreen(Platform::Engine& engine, const std::string& levelFile) {
    // The work handed on across a test battle lives as long as the registration.
    auto carry = std::make_shared<WorldEditor::EditorCarry>();
    // The closure runs at each opening of the scene and keeps its own copy of `levelFile`, but
    // shares one carry between all the builds.
    engine.RegisterScene(ManagerScene::EDITOR_SCENE, [levelFile, carry](Scene& scene) {
        // Without a per-user copy (the data folder cannot be written) the editor still opens,
        // on the copy's path, and says why nothing can be saved.
        std::string path, why;
        // Only an IoError is handled; any other exception leaves the scene's build.
        try {
            path = EditorLevelFile(levelFile);
        } catch (const Platform::IoError& e) {
            path = EditorLevelCopyPath();
            why = e.what();
        }
        // `path` is not the last word: a path in the carry wins. If the designer opened another
        // file in the "Levels" dialog and then ran a test battle, that file is edited again,
        // although `path` was worked out from `levelFile`.
        BuildEditorScreen(scene, path, carry);
        // An empty `why` means the file was resolved. The message waits until the screen is built,
        // because the popup layer is one of the last things BuildEditorScreen makes.
        if (!why.empty()) {
            Platform::Log::Warning("The editor cannot save", why);
            WorldEditor::ShowDataFolderNotWritable(why);
        }
    });
}

// Gives null both when the scene has no object of that name and when the object has no editor
// component, so it can be asked of any scene.
WorldEditor::WorldEditor* FindEditor(const Scene& scene) {
    GameObject* editor = scene.Find(kEditorObject);
    return editor ? editor->GetComponent<WorldEditor::WorldEditor>() : nullptr;
}

void BuildBackToEditorButton(GameObject* canvas) {
    const Theme& t = GetTheme();
    EasyButton* back = Widget::Button(canvas, "BtnBackToEditor", {-810, 490, 0}, {260, 70},
                                      "\u25C0 EDITOR", t.ToolButton(t.colors.go, t.fonts.body));
    // Under the campaign's top bar (its top 100 pixels), at the left edge.
    Widget::Anchor(back->gameObject(), {Platform::Edge::Low, Platform::Edge::High, {20, 115}});
    // Opening the editor again builds its scene anew through the closure in RegisterEditorScreen;
    // what the designer had in hand comes back from the carry, not from the old objects.
    back->OnClick(WorldEditor::EditorCommand("going back to the editor",
                                             [] { ManagerScene::BackToEditor(); }));
}

}  // namespace Kolvar
