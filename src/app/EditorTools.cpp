#include "app/EditorTools.h"

#include <string>

#include "app/BattleScreen.h"
#include "editor/ChecksPanel.h"
#include "editor/EditorInspector.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EditorTexts.h"
#include "editor/EntryList.h"
#include "editor/LevelChecks.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectSlot.h"
#include "editor/PaletteDrag.h"
#include "editor/SkipToFirstUnit.h"
#include "editor/WaveTimeline.h"
#include "editor/WorldEditor.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "looks/UnitCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::InputField;
using Platform::Text;
using Platform::Vec2;
using Platform::Vec3;
using namespace WorldEditor;

namespace {

// Sections: looks; the field's extras; the inspector bar; the bottom band;
// the panels.

// ---- Looks ------------------------------------------------------------------------------------

InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                  InputField::Content content) {
    InputField* field = Widget::Field(parent, name, at, size, GetTheme().fonts.caption);
    field->content = content;
    return field;
}

// ---- The field's extras -----------------------------------------------------------------------

// The battle's tap band (where a spawn button places allied units: beside the allied core,
// up to 300 above or below it) and the grid, under the cards.
GameObject* BuildFieldExtras(GameObject* field, float spacing) {
    GameObject* extras = field->CreateChild("Extras");
    extras->SetAsFirstSibling();
    const Theme& t = GetTheme();
    Image* band = Widget::Panel(extras, "TapBand", {kAllyCoreX + 50, 0, 0}, {36, 600},
                                t.Surface(t.colors.tapBand, false));
    Widget::Label(band->gameObject(), "Caption", {0, 318, 0}, {220, 26}, EditorText(kTextTapBand),
                  t.Text(t.fonts.small, 0, t.colors.hint));
    GameObject* grid = extras->CreateChild("Grid");
    const Color line = t.colors.gridLine;
    for (float x = -960 + spacing; x < 960; x += spacing)
        Widget::Panel(grid, "V", {x, -7.5f, 0}, {1, 775}, t.Surface(line, false));
    for (float y = -380; y < 380; y += spacing)
        Widget::Panel(grid, "H", {0, y, 0}, {1920, 1}, t.Surface(line, false));
    return grid;
}

// ---- The inspector bar ------------------------------------------------------------------------

struct InspectorBar {
    EditorInspector* inspector;
    EasyButton *undo, *redo, *grid, *checks, *help;
    Text *file, *unsaved;
};

InspectorBar BuildInspectorBar(GameObject* canvas, EditorSelection* selection) {
    const Theme& t = GetTheme();
    GameObject* bar = Widget::Node(canvas, "InspectorBar", {0, 410, 0});
    Widget::Anchor(bar, {Platform::Edge::Centre, Platform::Edge::High, {0, 130}});
    Widget::Anchor(Widget::Panel(bar, "Back", {0, 0, 0}, {1920, 60}, t.Surface(t.colors.bar, true))
                       ->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    InspectorBar b{};
    b.file = Widget::Label(bar, "TxtFile", {-830, 0, 0}, {250, 50}, "",
                           t.Text(t.fonts.cardCaption, -1, t.colors.hint));
    GameObject* fields = Widget::Node(bar, "Fields", {0, 0, 0});
    Text* none =
        Widget::Label(bar, "TxtNone", {-300, 0, 0}, {700, 50}, EditorText(kTextNoSelection),
                      t.Text(t.fonts.caption, -1, t.colors.hint));
    Text* kind =
        Widget::Label(fields, "TxtKind", {-560, 0, 0}, {260, 50}, "", t.Text(t.fonts.caption, -1));
    EasyButton* side = Widget::Button(fields, "BtnSide", {-370, 0, 0}, {110, 44}, "",
                                      t.ToolButton(t.colors.button, t.fonts.caption));
    Widget::Label(fields, "TimeLabel", {-280, 0, 0}, {50, 44}, "t",
                  t.Text(t.fonts.caption, 1, t.colors.hint));
    InputField* time =
        Field(fields, "EbTime", {-205, 0, 0}, {90, 40}, InputField::Content::Decimal);
    Widget::Label(fields, "IdleLabel", {-130, 0, 0}, {50, 44}, EditorText(kTextIdle),
                  t.Text(t.fonts.cardCaption, 1, t.colors.hint));
    InputField* idle = Field(fields, "EbIdle", {-55, 0, 0}, {90, 40}, InputField::Content::Decimal);
    Widget::Label(fields, "XLabel", {20, 0, 0}, {40, 44}, "x",
                  t.Text(t.fonts.caption, 1, t.colors.hint));
    InputField* x = Field(fields, "EbX", {90, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    Widget::Label(fields, "YLabel", {160, 0, 0}, {40, 44}, "y",
                  t.Text(t.fonts.caption, 1, t.colors.hint));
    InputField* y = Field(fields, "EbY", {230, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    b.undo = Widget::Button(bar, "BtnUndo", {380, 0, 0}, {120, 46}, EditorText(kTextUndo),
                            t.ToolButton(t.colors.button, t.fonts.caption));
    b.redo = Widget::Button(bar, "BtnRedo", {510, 0, 0}, {120, 46}, EditorText(kTextRedo),
                            t.ToolButton(t.colors.button, t.fonts.caption));
    b.grid = Widget::Button(bar, "BtnGrid", {630, 0, 0}, {100, 46}, EditorText(kTextGrid),
                            t.ToolButton(t.colors.button, t.fonts.caption));
    b.checks =
        Widget::Button(bar, "BtnChecks", {780, 0, 0}, {180, 46}, EditorText(kTextChecks, {"0"}),
                       t.ToolButton(t.colors.button, t.fonts.caption));
    b.help = Widget::Button(bar, "BtnHelp", {915, 0, 0}, {60, 46}, EditorText(kTextHelp),
                            t.ToolButton(t.colors.button, t.fonts.caption));
    b.inspector = bar->AddComponentWith<EditorInspector>([&](EditorInspector& i) {
        i.selection = selection;
        i.txtKind = kind;
        i.btnSide = side;
        i.ebTimeAppear = time;
        i.ebTimeIdle = idle;
        i.ebX = x;
        i.ebY = y;
        i.nFields = fields;
        i.txtNone = none;
    });
    return b;
}

// ---- The bottom band --------------------------------------------------------------------------

void BuildBottomBand(GameObject* canvas, EditorSelection* selection) {
    const Theme& th = GetTheme();
    GameObject* band = Widget::Node(canvas, "BottomBand", {0, -467.5f, 0});
    Widget::Anchor(band, {Platform::Edge::Centre, Platform::Edge::Low, {0, 72.5f}});
    Widget::Anchor(
        Widget::Panel(band, "Back", {0, 0, 0}, {1920, 145}, th.Surface(th.colors.bar, true))
            ->gameObject(),
        {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    // The timeline, left of the list.
    GameObject* strip = Widget::Node(band, "Timeline", {-250, 0, 0});
    Widget::Panel(strip, "Ally", {0, 30, 0}, {1360, 52}, th.Surface(th.colors.timelineAlly, false));
    Widget::Panel(strip, "Enemy", {0, -30, 0}, {1360, 52},
                  th.Surface(th.colors.timelineEnemy, false));
    Widget::Label(strip, "Start", {-640, -62, 0}, {80, 20}, "0 s",
                  th.Text(th.fonts.small, -1, th.colors.hint));
    Text* end = Widget::Label(strip, "End", {650, -62, 0}, {100, 20}, "",
                              th.Text(th.fonts.small, 1, th.colors.hint));
    GameObject* markers = Widget::Node(strip, "Markers", {0, 0, 0});
    // A marker is a small unit card: the kind's figure on its side's colour.
    GameObject* m = Widget::Node(markers, "Marker", {0, 0, 0});
    m->SetLocalScale({0.36f, 0.36f, 1});
    Image* picture =
        Widget::Panel(m, "Picture", {0, 0, 0}, th.sizes.card, th.Surface(Color::White(), true));
    GameObject* pose =
        Widget::Node(picture->gameObject(), "Figure", {0, -th.sizes.card.y / 2 + 10, 0});
    pose->SetLocalScale({-1, 1, 1});
    auto* figure = pose->AddComponent<Platform::InterfaceSkeleton>();
    m->AddComponentWith<UnitCardView>([&](UnitCardView& v) {
        v.art = UnitArtBook::Roster();
        v.card = picture;
        v.figure = figure;
    });
    m->SetActive(false);
    auto* model =
        m->AddComponentWith<TimelineMarker>([&](TimelineMarker& t) { t.image = picture; });
    auto* timeline = strip->AddComponentWith<WaveTimeline>([&](WaveTimeline& t) {
        t.selection = selection;
        t.markers = {model};
        t.width = 1320;
        t.allyY = 30;
        t.enemyY = -30;
        t.txtEnd = end;
        t.onMarked = [](TimelineMarker& marker) {
            if (auto* v = marker.GetComponent<UnitCardView>()) v->placed = marker.widget;
        };
    });
    model->timeline = timeline;
    // The entry list at the right.
    GameObject* list = Widget::Node(band, "EntryList", {710, 52, 0});
    // Under the rows and the gaps between them, so that a wheel or a drag anywhere over the
    // list reaches it.
    Widget::Panel(list, "Under", {0, -52.5f, 0}, {470, 4 * 35}, th.Surface(Color::Black(0), true));
    EasyButton* row = Widget::Button(list, "Row", {0, 0, 0}, {470, 32}, "",
                                     th.ToolButton(th.colors.listRow, th.fonts.small));
    row->txt->color = th.colors.cardInk;
    row->gameObject()->SetActive(false);
    // Beside the rows: which part of a longer list is in view.
    Image* thumb =
        Widget::Panel(list, "Thumb", {245, 0, 0}, {8, 35}, th.Surface(th.colors.hint, false));
    thumb->gameObject()->SetActive(false);
    list->AddComponentWith<EntryList>([&](EntryList& l) {
        l.selection = selection;
        l.thumb = thumb;
        l.kindName = [art = UnitArtBook::Roster()](int id) {
            const UnitArt* kind = art->Find(id);
            return kind ? kind->DisplayName() : std::to_string(id);
        };
        l.rows = {row};
        l.rowHeight = 35;
        l.maxRows = 4;
        l.rowColor = th.colors.listRow;
        l.selectedRowColor = th.colors.listRowSelected;
    });
}

// ---- The panels -------------------------------------------------------------------------------

ChecksPanel* BuildChecksPanel(GameObject* canvas, GameObject* tools, EditorSelection* selection,
                              EasyButton* button) {
    const Theme& t = GetTheme();
    GameObject* panel = Widget::Node(canvas, "ChecksPanel", {-480, 0, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {940, 480}, t.Surface(t.colors.panel, true));
    Text* none = Widget::Label(panel, "TxtNone", {0, 0, 0}, {600, 40}, EditorText(kTextNoFindings),
                               t.Text(t.fonts.button));
    GameObject* rows = Widget::Node(panel, "Rows", {0, 200, 0});
    EasyButton* row = Widget::Button(rows, "Row", {0, 0, 0}, {900, 36}, "",
                                     t.ToolButton(t.colors.button, t.fonts.small));
    row->gameObject()->SetActive(false);
    panel->SetActive(false);
    return tools->AddComponentWith<ChecksPanel>([&](ChecksPanel& c) {
        c.nPanel = panel;
        c.selection = selection;
        c.btnChecks = button;
        c.rows = {row};
        c.txtNone = none;
        c.rowHeight = 42;
        c.badField = t.colors.badField;
    });
}

GameObject* BuildHelpPanel(GameObject* canvas) {
    const Theme& t = GetTheme();
    GameObject* panel = Widget::Node(canvas, "HelpPanel", {0, 0, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {900, 520}, t.Surface(t.colors.panel, true));
    Widget::Label(panel, "Title", {0, 215, 0}, {800, 50}, EditorText(kTextHelpTitle),
                  t.Text(t.fonts.panelTitle));
    Widget::Label(panel, "Body", {0, -20, 0}, {820, 400}, EditorText(kTextHelpBody),
                  t.Text(t.fonts.caption, -1));
    panel->SetActive(false);
    return panel;
}

// The selection frame on the card template: copies carry their own.
void AddSelectionFrame(::WorldEditor::WorldEditor* world) {
    const Theme& t = GetTheme();
    for (ObjectPrefab* widget : world->listPrefab) {
        if (widget->nSelected || !widget->image) continue;
        Image* frame = Widget::Panel(widget->gameObject(), "Selected", {0, -17, 0}, {122, 280},
                                     t.Surface(t.colors.selection, false));
        frame->gameObject()->SetAsFirstSibling();
        frame->color.a = 0.55f;
        frame->gameObject()->SetActive(false);
        widget->nSelected = frame->gameObject();
    }
}

}  // namespace

EditorSession* BuildEditorTools(GameObject* canvas, ::WorldEditor::WorldEditor* world) {
    const Theme& t = GetTheme();
    // Card centres: the card's half width off the sides; its buttons above, fields below.
    world->fieldBounds = FieldBounds{-960 + kCardWidth / 2, EditorLayout::kBottomBandTop + 138,
                                     960 - kCardWidth / 2, EditorLayout::kInspectorBottom - 106};
    AddSelectionFrame(world);
    for (ObjectSlot* slot : world->objSlot)
        slot->gameObject()->AddComponentWith<PaletteDrag>([&](PaletteDrag& d) { d.world = world; });
    GameObject* tools = canvas->CreateChild("EditorTools");
    auto* selection =
        tools->AddComponentWith<EditorSelection>([&](EditorSelection& s) { s.world = world; });
    GameObject* field = canvas->FindChild("Field");
    GameObject* grid = field ? BuildFieldExtras(field, 40) : nullptr;
    const InspectorBar bar = BuildInspectorBar(canvas, selection);
    BuildBottomBand(canvas, selection);
    ChecksPanel* checks = BuildChecksPanel(canvas, tools, selection, bar.checks);
    GameObject* help = BuildHelpPanel(canvas);
    Text* unsaved = nullptr;
    if (world->txtLevel) {
        unsaved = Widget::Label(world->txtLevel->gameObject(), "Unsaved", {68, 14, 0}, {24, 30},
                                "\u25CF", t.Text(t.fonts.caption, 0, t.colors.unsaved));
    }
    for (ObjectSlot* slot : world->objSlot)
        if (auto* drag = slot->GetComponent<PaletteDrag>()) drag->selection = selection;
    return tools->AddComponentWith<EditorSession>([&](EditorSession& s) {
        s.world = world;
        s.selection = selection;
        s.checks = checks;
        s.btnUndo = bar.undo;
        s.btnRedo = bar.redo;
        s.btnGrid = bar.grid;
        s.btnHelp = bar.help;
        s.txtUnsaved = unsaved;
        s.txtFile = bar.file;
        s.nGrid = grid;
        s.nHelp = help;
        s.gridSpacing = 40;
    });
}

void PlayEditedLevels() {
    const std::string file = EditorLevelFile(ManagerScene::EditorLoadPath);
    ManagerScene::EditorLoadPath = file;
    ManagerScene::TestScene(0, 0);
}

void BuildSkipButton(GameObject* canvas, LogicGame* game) {
    const Theme& t = GetTheme();
    // At the top's middle under the battle's bar (the campaign's HUD takes the top 100 pixels).
    GameObject* holder = Widget::Node(canvas, "SkipToFirstUnit");
    Widget::Anchor(holder, {Platform::Edge::Centre, Platform::Edge::High, {0, 150}});
    EasyButton* button =
        Widget::Button(holder, "BtnSkip", {0, 0, 0}, {380, 70}, EditorText(kTextSkip),
                       t.ToolButton(t.colors.go, t.fonts.button));
    holder->AddComponentWith<SkipToFirstUnit>([&](SkipToFirstUnit& s) {
        s.game = game;
        s.button = button;
    });
}

}  // namespace Kolvar
