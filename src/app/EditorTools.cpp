#include "app/EditorTools.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleScreen.h"
#include "app/EditorLooks.h"
#include "editor/BoxSelect.h"
#include "editor/ChecksPanel.h"
#include "editor/EditorInspector.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorPlacement.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EditorTexts.h"
#include "editor/EntryList.h"
#include "editor/LevelChecks.h"
#include "editor/LevelFiles.h"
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
#include "util/NumberFormat.h"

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

using namespace EditorLooks;

Image* Box(GameObject* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
           bool takesPointer = false) {
    return Widget::Panel(parent, name, at, size, Surface(color, takesPointer));
}
Text* Label(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
            const std::string& text, float fontSize, int align = 0,
            Color color = Look().colors.ink) {
    return Widget::Label(parent, name, at, size, text, TextLook(fontSize, align, color));
}
EasyButton* Button(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                   const std::string& caption, Color face, float fontSize = Look().fonts.caption) {
    return Widget::Button(parent, name, at, size, caption, ButtonLook(face, fontSize));
}
InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                  InputField::Content content) {
    InputField* field = Widget::Field(parent, name, at, size, Look().fonts.caption);
    field->content = content;
    return field;
}

// ---- The field's extras -----------------------------------------------------------------------

// The battle's tap band (where a spawn button places allied units: beside the allied core,
// up to 300 above or below it) and the grid, under the cards.
GameObject* BuildFieldExtras(GameObject* field, float spacing) {
    GameObject* extras = field->CreateChild("Extras");
    extras->SetAsFirstSibling();
    const Theme& t = Look();
    Image* band = Box(extras, "TapBand", {kAllyCoreX + 50, 0, 0}, {36, 600}, t.colors.tapBand);
    Label(band->gameObject(), "Caption", {0, 318, 0}, {220, 26}, EditorText(kTextTapBand),
          t.fonts.small, 0, t.colors.hint);
    GameObject* grid = extras->CreateChild("Grid");
    const Color line = t.colors.gridLine;
    for (float x = -960 + spacing; x < 960; x += spacing)
        Box(grid, "V", {x, -7.5f, 0}, {1, 775}, line);
    for (float y = -380; y < 380; y += spacing)
        Box(grid, "H", {0, y, 0}, {1920, 1}, line);
    return grid;
}

// Under the cards: a drag over the empty field selects the cards in its box; a tap lets the
// selection go.
void BuildBoxSelect(GameObject* field, EditorSelection* selection) {
    GameObject* extras = field->FindChild("Extras");
    if (!extras) return;
    Image* area = Box(extras, "BoxArea", {0, 0, 0}, {1920, 1080}, Color::Black(0), true);
    Widget::FillScreen(area->gameObject());
    area->gameObject()->SetAsFirstSibling();
    Color tint = Look().colors.selection;
    tint.a = 0.25f;
    Image* box = Box(field, "SelectBox", {0, 0, 0}, {1, 1}, tint);
    box->gameObject()->SetActive(false);
    area->gameObject()->AddComponentWith<BoxSelect>([&](BoxSelect& b) {
        b.selection = selection;
        b.box = box;
    });
}

// ---- The inspector bar ------------------------------------------------------------------------

struct InspectorBar {
    Image* back;
    EasyButton* files;
    EditorInspector* inspector;
    EasyButton *undo, *redo, *grid, *checks, *help;
    Text *file, *unsaved;
};

InspectorBar BuildInspectorBar(GameObject* canvas, EditorSelection* selection) {
    GameObject* bar = Widget::Node(canvas, "InspectorBar", {0, 410, 0});
    Widget::Anchor(bar, {Platform::Edge::Centre, Platform::Edge::High, {0, 130}});
    InspectorBar b{};
    b.back = Box(bar, "Back", {0, 0, 0}, {1920, 60}, Look().colors.bar, true);
    Widget::Anchor(b.back->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    const Theme& t = Look();
    // The file's name; a tap opens the "Levels" dialog of level files.
    b.files =
        Button(bar, "TxtFile", {-830, 0, 0}, {250, 46}, "", t.colors.bar, t.fonts.cardCaption);
    b.file = b.files->txt;
    b.file->color = t.colors.hint;
    GameObject* fields = Widget::Node(bar, "Fields", {0, 0, 0});
    Text* none = Label(bar, "TxtNone", {-300, 0, 0}, {700, 50}, EditorText(kTextNoSelection),
                       t.fonts.caption, -1, t.colors.hint);
    Text* kind = Label(fields, "TxtKind", {-590, 0, 0}, {200, 50}, "", t.fonts.caption, -1);
    EasyButton* side = Button(fields, "BtnSide", {-425, 0, 0}, {110, 44}, "", t.colors.button);
    EasyButton* earlier =
        Button(fields, "BtnEarlier", {-335, 0, 0}, {56, 44}, "\u22121", t.colors.button);
    Label(fields, "TimeLabel", {-285, 0, 0}, {40, 44}, "t", t.fonts.caption, 1, t.colors.hint);
    InputField* time =
        Field(fields, "EbTime", {-215, 0, 0}, {90, 40}, InputField::Content::Decimal);
    EasyButton* later = Button(fields, "BtnLater", {-135, 0, 0}, {56, 44}, "+1", t.colors.button);
    Label(fields, "IdleLabel", {-80, 0, 0}, {50, 44}, EditorText(kTextIdle), t.fonts.cardCaption, 1,
          t.colors.hint);
    InputField* idle = Field(fields, "EbIdle", {-5, 0, 0}, {90, 40}, InputField::Content::Decimal);
    Label(fields, "XLabel", {60, 0, 0}, {30, 44}, "x", t.fonts.caption, 1, t.colors.hint);
    InputField* x = Field(fields, "EbX", {125, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    Label(fields, "YLabel", {190, 0, 0}, {30, 44}, "y", t.fonts.caption, 1, t.colors.hint);
    InputField* y = Field(fields, "EbY", {255, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    EasyButton* remove = Button(fields, "BtnDelete", {335, 0, 0}, {56, 44}, "X", t.colors.danger);
    b.undo = Button(bar, "BtnUndo", {425, 0, 0}, {110, 46}, EditorText(kTextUndo), t.colors.button);
    b.redo = Button(bar, "BtnRedo", {545, 0, 0}, {110, 46}, EditorText(kTextRedo), t.colors.button);
    b.grid = Button(bar, "BtnGrid", {660, 0, 0}, {100, 46}, EditorText(kTextGrid), t.colors.button);
    b.checks = Button(bar, "BtnChecks", {800, 0, 0}, {160, 46}, EditorText(kTextChecks, {"0"}),
                      t.colors.button);
    b.help = Button(bar, "BtnHelp", {920, 0, 0}, {60, 46}, EditorText(kTextHelp), t.colors.button);
    b.inspector = bar->AddComponentWith<EditorInspector>([&](EditorInspector& i) {
        i.selection = selection;
        i.txtKind = kind;
        i.btnSide = side;
        i.ebTimeAppear = time;
        i.ebTimeIdle = idle;
        i.ebX = x;
        i.ebY = y;
        i.btnEarlier = earlier;
        i.btnLater = later;
        i.btnDelete = remove;
        i.nFields = fields;
        i.txtNone = none;
    });
    return b;
}

// ---- The bottom band --------------------------------------------------------------------------

struct BottomBand {
    InputField* shift;
    EasyButton* btnShift;
    Image* back;
};

// The timeline's marker template: a small unit card, the kind's figure on its side's colour.
TimelineMarker* BuildMarkerTemplate(GameObject* markers) {
    GameObject* m = Widget::Node(markers, "Marker", {0, 0, 0});
    m->SetLocalScale({0.36f, 0.36f, 1});
    Image* picture = Box(m, "Picture", {0, 0, 0}, Look().sizes.card, Color::White(), true);
    GameObject* pose =
        Widget::Node(picture->gameObject(), "Figure", {0, -Look().sizes.card.y / 2 + 10, 0});
    pose->SetLocalScale({-1, 1, 1});
    auto* figure = pose->AddComponent<Platform::InterfaceSkeleton>();
    m->AddComponentWith<UnitCardView>([&](UnitCardView& v) {
        v.art = UnitArtBook::Roster();
        v.card = picture;
        v.figure = figure;
    });
    // At the card's top right: how many stand on each other; around it, red when it comes at
    // once as its wave loads.
    Image* early = Box(m, "Early", {0, 0, 0}, {Look().sizes.card.x + 36, Look().sizes.card.y + 36},
                       Look().colors.danger);
    early->gameObject()->SetAsFirstSibling();
    early->gameObject()->SetActive(false);
    Text* count = Label(m, "Count", {70, 95, 0}, {150, 64}, "", Look().fonts.button * 1.4f, 0,
                        Look().colors.ink);
    count->gameObject()->SetActive(false);
    m->SetActive(false);
    return m->AddComponentWith<TimelineMarker>([&](TimelineMarker& t) {
        t.image = picture;
        t.txtCount = count;
        t.nEarly = early->gameObject();
    });
}

BottomBand BuildBottomBand(GameObject* canvas, EditorSelection* selection) {
    GameObject* band = Widget::Node(canvas, "BottomBand", {0, -467.5f, 0});
    Widget::Anchor(band, {Platform::Edge::Centre, Platform::Edge::Low, {0, 72.5f}});
    Widget::Anchor(Box(band, "Back", {0, 0, 0}, {1920, 145}, Look().colors.bar, true)->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    // The timeline, left of the list.
    GameObject* strip = Widget::Node(band, "Timeline", {-340, 0, 0});
    Box(strip, "Ally", {0, 30, 0}, {1180, 52}, Look().colors.timelineAlly);
    Box(strip, "Enemy", {0, -30, 0}, {1180, 52}, Look().colors.timelineEnemy);
    Text* start = Label(strip, "Start", {-470, -62, 0}, {240, 20}, "0 s", Look().fonts.small, -1,
                        Look().colors.hint);
    Text* end = Label(strip, "End", {540, -62, 0}, {100, 20}, "", Look().fonts.small, 1,
                      Look().colors.hint);
    // Beside it, the shift of the wave's times.
    GameObject* shifting = Widget::Node(band, "Shift", {355, 0, 0});
    Label(shifting, "Label", {0, 42, 0}, {200, 26}, EditorText(kTextShiftLabel), Look().fonts.small,
          0, Look().colors.hint);
    InputField* shift =
        Field(shifting, "EbShift", {-50, -8, 0}, {90, 44}, InputField::Content::SignedDecimal);
    shift->SetText("0");
    EasyButton* btnShift = Button(shifting, "BtnShift", {50, -8, 0}, {96, 48},
                                  EditorText(kTextShift), Look().colors.button);
    TimelineMarker* model = BuildMarkerTemplate(Widget::Node(strip, "Markers", {0, 0, 0}));
    auto* timeline = strip->AddComponentWith<WaveTimeline>([&](WaveTimeline& t) {
        t.selection = selection;
        t.markers = {model};
        t.width = 1140;
        t.allyY = 30;
        t.enemyY = -30;
        t.txtEnd = end;
        t.txtStart = start;
        t.onMarked = [](TimelineMarker& marker) {
            if (auto* v = marker.GetComponent<UnitCardView>()) v->placed = marker.widget;
        };
    });
    model->timeline = timeline;
    // The entry list at the right.
    GameObject* list = Widget::Node(band, "EntryList", {710, 52, 0});
    // Under the rows and the gaps between them, so that a wheel or a drag anywhere over the
    // list reaches it.
    Box(list, "Under", {0, -52.5f, 0}, {470, 4 * 35}, Color::Black(0), true);
    EasyButton* row =
        Button(list, "Row", {0, 0, 0}, {470, 32}, "", Look().colors.listRow, Look().fonts.small);
    row->txt->color = Look().colors.cardInk;
    row->gameObject()->SetActive(false);
    // Beside the rows: which part of a longer list is in view.
    Image* thumb = Box(list, "Thumb", {245, 0, 0}, {8, 35}, Look().colors.hint);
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
        l.rowColor = Look().colors.listRow;
        l.selectedRowColor = Look().colors.listRowSelected;
    });
    return {shift, btnShift, band->FindChild("Back")->GetComponent<Image>()};
}

// ---- The panels -------------------------------------------------------------------------------

ChecksPanel* BuildChecksPanel(GameObject* canvas, GameObject* tools, EditorSelection* selection,
                              EasyButton* button) {
    const Theme& t = Look();
    GameObject* panel = Widget::Node(canvas, "ChecksPanel", {-420, -10, 0});
    Box(panel, "Back", {0, 0, 0}, {1060, 600}, t.colors.panel, true);
    panel->AddComponentWith<ScrollRelay>([](ScrollRelay& r) { r.rowHeight = 42; });
    Text* summary = Label(panel, "TxtSummary", {-250, 262, 0}, {520, 40}, "", t.fonts.caption, -1,
                          t.colors.hint);
    struct {
        const char* name;
        int text;
        float x;
    } filters[] = {{"BtnAll", kTextFilterAll, 80},
                   {"BtnErrors", kTextFilterErrors, 200},
                   {"BtnWarnings", kTextFilterWarnings, 340},
                   {"BtnNotes", kTextFilterNotes, 470}};
    EasyButton* filter[4] = {};
    for (int i = 0; i < 4; ++i)
        filter[i] =
            Button(panel, filters[i].name, {filters[i].x, 262, 0}, {i == 2 ? 140.0f : 110, 46},
                   EditorText(filters[i].text), t.colors.button, t.fonts.small);
    Text* none =
        Label(panel, "TxtNone", {0, 0, 0}, {600, 40}, EditorText(kTextNoFindings), t.fonts.button);
    GameObject* rows = Widget::Node(panel, "Rows", {0, 200, 0});
    EasyButton* row =
        Button(rows, "Row", {0, 0, 0}, {1020, 38}, "", t.colors.button, t.fonts.small);
    row->gameObject()->SetActive(false);
    panel->SetActive(false);
    return tools->AddComponentWith<ChecksPanel>([&](ChecksPanel& c) {
        c.nPanel = panel;
        c.selection = selection;
        c.btnChecks = button;
        c.rows = {row};
        c.txtNone = none;
        c.txtSummary = summary;
        c.btnAll = filter[0];
        c.btnErrors = filter[1];
        c.btnWarnings = filter[2];
        c.btnNotes = filter[3];
        c.rowHeight = 42;
        c.maxRows = 11;
        c.badField = t.colors.badField;
        c.errorColor = t.colors.danger;
        c.plainColor = t.colors.button;
    });
}

// The "Levels" dialog: the file being edited, a path to open, the files opened lately.
LevelFiles* BuildFilesPanel(GameObject* canvas, GameObject* tools, EasyButton* show) {
    const Theme& t = Look();
    GameObject* panel = Widget::Node(canvas, "FilesPanel", {0, 0, 0});
    Box(panel, "Back", {0, 0, 0}, {1000, 600}, t.colors.panel, true);
    Label(panel, "Title", {0, 250, 0}, {900, 50}, EditorText(kTextLevels), t.fonts.panelTitle);
    Text* current =
        Label(panel, "TxtCurrent", {0, 190, 0}, {940, 40}, "", t.fonts.small, 0, t.colors.hint);
    InputField* path = Field(panel, "EbPath", {-90, 120, 0}, {760, 56}, InputField::Content::Text);
    path->characterLimit = 4096;  // a whole path
    EasyButton* open =
        Button(panel, "BtnOpen", {390, 120, 0}, {160, 60}, EditorText(kTextGo), t.colors.go);
    GameObject* rows = Widget::Node(panel, "Rows", {0, 40, 0});
    EasyButton* row = Button(rows, "Row", {0, 0, 0}, {940, 50}, "", t.colors.button, t.fonts.small);
    row->gameObject()->SetActive(false);
    panel->SetActive(false);
    return tools->AddComponentWith<LevelFiles>([&](LevelFiles& f) {
        f.btnShow = show;
        f.nPanel = panel;
        f.txtCurrent = current;
        f.ebPath = path;
        f.btnOpen = open;
        f.rows = {row};
    });
}

GameObject* BuildHelpPanel(GameObject* canvas) {
    GameObject* panel = Widget::Node(canvas, "HelpPanel", {0, 0, 0});
    Box(panel, "Back", {0, 0, 0}, {900, 520}, Look().colors.panel, true);
    Label(panel, "Title", {0, 215, 0}, {800, 50}, EditorText(kTextHelpTitle),
          Look().fonts.panelTitle);
    Label(panel, "Body", {0, -20, 0}, {820, 400}, EditorText(kTextHelpBody), Look().fonts.caption,
          -1);
    panel->SetActive(false);
    return panel;
}

// The selection frame on the card template: copies carry their own.
void AddSelectionFrame(::WorldEditor::WorldEditor* world) {
    for (ObjectPrefab* widget : world->listPrefab) {
        if (widget->nSelected || !widget->image) continue;
        Image* frame =
            Box(widget->gameObject(), "Selected", {0, -17, 0}, {122, 280}, Look().colors.selection);
        frame->gameObject()->SetAsFirstSibling();
        frame->color.a = 0.55f;
        frame->gameObject()->SetActive(false);
        widget->nSelected = frame->gameObject();
    }
}

}  // namespace

EditorSession* BuildEditorTools(GameObject* canvas, ::WorldEditor::WorldEditor* world) {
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
    const BottomBand band = BuildBottomBand(canvas, selection);
    if (field) BuildBoxSelect(field, selection);
    // A unit dragged from the palette and dropped on a bar or a panel is not added.
    std::vector<Image*> covers = {band.back, bar.back};
    for (const char* part : {"TopBar", "AddPanel"})
        if (GameObject* o = canvas->FindChild(part))
            if (GameObject* back = o->FindChild("Back"))
                covers.push_back(back->GetComponent<Image>());
    std::erase(covers, nullptr);
    ChecksPanel* checks = BuildChecksPanel(canvas, tools, selection, bar.checks);
    GameObject* help = BuildHelpPanel(canvas);
    LevelFiles* files = BuildFilesPanel(canvas, tools, bar.files);
    Text* unsaved = nullptr;
    if (world->txtLevel) {
        unsaved = Label(world->txtLevel->gameObject(), "Unsaved", {68, 14, 0}, {24, 30}, "\u25CF",
                        Look().fonts.caption, 0, Look().colors.unsaved);
    }
    for (ObjectSlot* slot : world->objSlot)
        if (auto* drag = slot->GetComponent<PaletteDrag>()) {
            drag->selection = selection;
            drag->covers = covers;
        }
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
        s.files = files;
        s.ebShift = band.shift;
        s.btnShift = band.btnShift;
    });
}

std::vector<GameObject*> InspectorRow(GameObject* canvas) {
    std::vector<GameObject*> row;
    GameObject* bar = canvas->FindChild("InspectorBar");
    if (!bar) return row;
    // The selection's fields (in their place when none is selected: the hint), then the tools
    // and the file's name, which opens the Levels dialog.
    GameObject* fields = bar->FindChild("Fields");
    for (const char* name : {"TxtKind", "BtnSide", "BtnEarlier", "TimeLabel", "EbTime", "BtnLater",
                             "IdleLabel", "EbIdle", "XLabel", "EbX", "YLabel", "EbY", "BtnDelete"})
        if (GameObject* o = fields ? fields->FindChild(name) : nullptr) row.push_back(o);
    for (const char* name : {"BtnUndo", "BtnRedo", "BtnGrid", "BtnChecks", "BtnHelp", "TxtFile"})
        if (GameObject* o = bar->FindChild(name)) row.push_back(o);
    return row;
}

void PlayEditedLevels() {
    const std::string file = EditorLevelFile(ManagerScene::EditorLoadPath);
    ManagerScene::EditorLoadPath = file;
    ManagerScene::TestScene(0, 0);
}

void BuildSkipButton(GameObject* canvas, LogicGame* game) {
    // At the top's middle under the battle's bar (the campaign's HUD takes the top 100 pixels).
    GameObject* holder = Widget::Node(canvas, "SkipToFirstUnit");
    Widget::Anchor(holder, {Platform::Edge::Centre, Platform::Edge::High, {0, 150}});
    EasyButton* button = Button(holder, "BtnSkip", {0, 0, 0}, {380, 70}, EditorText(kTextSkip),
                                Look().colors.go, Look().fonts.button);
    holder->AddComponentWith<SkipToFirstUnit>([&](SkipToFirstUnit& s) {
        s.game = game;
        s.button = button;
    });
}

}  // namespace Kolvar
