/*
 * Adds the editing tools to a canvas and a WorldEditor that EditorScreen.cpp has already built and
 * linked. BuildEditorTools makes one EditorSelection and hands it to the inspector, box selection,
 * timeline, entry list and checks panel, so that they work on the same chosen cards. The builders
 * return small structs of widgets, and the EditorSession, added last, gathers the buttons and
 * panels it needs from them. Parts made elsewhere are found by name ("Field", "TopBar",
 * "AddPanel"), and InspectorRow later lists the inspector's widgets in the same way for the bar's
 * layout. The last two functions start a battle on the edited levels and give a battle its skip
 * button.
 */
#include "app/EditorTools.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleScreen.h"
#include "app/EditorPanels.h"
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

InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                  InputField::Content content) {
    // Takes the content as a parameter, so every field in these bars states what may be typed into
    // it.
    InputField* field = Widget::Field(parent, name, at, size, GetTheme().fonts.caption);
    field->content = content;
    return field;
}

// ---- The field's extras -----------------------------------------------------------------------

// The battle's tap band (where a spawn button places allied units: beside the allied core,
// up to 300 above or below it) and the grid, under the cards.
GameObject* BuildFieldExtras(GameObject* field, float spacing) {
    GameObject* extras = field->CreateChild("Extras");
    // The field already holds its "Widgets" child, so the extras have to be moved to the front of
    // the list to lie under the cards.
    extras->SetAsFirstSibling();
    const Theme& t = GetTheme();
    // The band is 36 wide around 50 beside the core, so it covers 32 to 68 from the core's x; its
    // height of 600 gives the 300 above and below.
    Image* band = Widget::Panel(extras, "TapBand", {kAllyCoreX + 50, 0, 0}, {36, 600},
                                GetTheme().Surface(t.colors.tapBand, false));
    // The band ends at 300 and the caption, 26 high, is centred at 318, so its lower edge is at
    // 305, just clear of the band.
    Widget::Label(band->gameObject(), "Caption", {0, 318, 0}, {220, 26}, EditorText(kTextTapBand),
                  GetTheme().Text(t.fonts.small, 0, t.colors.hint));
    GameObject* grid = extras->CreateChild("Grid");
    const Color line = t.colors.gridLine;
    // `spacing` must be greater than 0, or these loops do not end. At 40 the vertical lines run
    // from x -920 to 920, leaving out the field's two edges. They are 775 tall around -7.5 and so
    // reach from -395, the top of the bottom band, to 380, the lower edge of the inspector bar.
    for (float x = -960 + spacing; x < 960; x += spacing)
        Widget::Panel(grid, "V", {x, -7.5f, 0}, {1, 775}, GetTheme().Surface(line, false));
    // At a spacing of 40 the last line is at y 340: the next would be 380, where the inspector bar
    // begins, and the test leaves it out.
    for (float y = -380; y < 380; y += spacing)
        Widget::Panel(grid, "H", {0, y, 0}, {1920, 1}, GetTheme().Surface(line, false));
    // Only the grid is returned, so the session can show and hide it while the tap band stays.
    return grid;
}

// Under the cards: a drag over the empty field selects the cards in its box; a tap lets the
// selection go.
void BuildBoxSelect(GameObject* field, EditorSelection* selection) {
    // BuildFieldExtras must have run before; without its object there is nothing to put the area
    // on and box selection is left out.
    GameObject* extras = field->FindChild("Extras");
    if (!extras) return;
    // Fully transparent: it is there to receive the pointer over the empty field, not to be seen.
    Image* area = Widget::Panel(extras, "BoxArea", {0, 0, 0}, {1920, 1080},
                                GetTheme().Surface(Color::Black(0), true));
    Widget::FillScreen(area->gameObject());
    // First among the extras, so the tap band and the grid are drawn over it.
    area->gameObject()->SetAsFirstSibling();
    // A copy, so lowering the alpha does not change the theme's selection colour.
    Color tint = GetTheme().colors.selection;
    tint.a = 0.25f;
    // The visible box hangs on the field, not on the extras. Added after the cards, it is drawn
    // over them, while the area that takes the drag stays beneath. The size of 1 by 1 is only a
    // start, since the box is hidden until a drag gives it one.
    Image* box =
        Widget::Panel(field, "SelectBox", {0, 0, 0}, {1, 1}, GetTheme().Surface(tint, false));
    box->gameObject()->SetActive(false);
    area->gameObject()->AddComponentWith<BoxSelect>([&](BoxSelect& b) {
        b.selection = selection;
        b.box = box;
    });
}

// ---- The inspector bar ------------------------------------------------------------------------

struct InspectorBar {
    // What BuildEditorTools still has to link: `files` opens the level file dialog, `checks` shows
    // the count of findings, `back` becomes ground where no unit can be dropped, and the undo,
    // redo, grid and help buttons go to the session with the file's text.
    Image* back;
    EasyButton* files;
    EditorInspector* inspector;
    EasyButton *undo, *redo, *grid, *checks, *help;
    Text *file, *unsaved;
};

InspectorBar BuildInspectorBar(GameObject* canvas, EditorSelection* selection) {
    GameObject* bar = Widget::Node(canvas, "InspectorBar", {0, 410, 0});
    // On a canvas 1080 high the centre is at 540 - 130 = 410. The bar is 60 high, so it fills 380
    // to 440 and meets the lower edge of the 100 high top bar.
    Widget::Anchor(bar, {Platform::Edge::Centre, Platform::Edge::High, {0, 130}});
    InspectorBar b{};
    b.back = Widget::Panel(bar, "Back", {0, 0, 0}, {1920, 60},
                           GetTheme().Surface(GetTheme().colors.bar, true));
    Widget::Anchor(b.back->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    const Theme& t = GetTheme();
    // The file's name; a tap opens the "Levels" dialog of level files.
    b.files = Widget::Button(bar, "TxtFile", {-830, 0, 0}, {250, 46}, "",
                             GetTheme().ToolButton(t.colors.bar, t.fonts.cardCaption));
    // The button's own text, not a second label: the session writes the file's name into it, and
    // it starts empty.
    b.file = b.files->txt;
    b.file->color = t.colors.hint;
    // Groups what belongs to a selection, so that it can be hidden in one step. The node lies at
    // the bar's centre, so the x values inside it count the same as those of the bar's other
    // children.
    GameObject* fields = Widget::Node(bar, "Fields", {0, 0, 0});
    // A child of the bar and not of `fields`, so it can be shown while the fields are hidden.
    Text* none =
        Widget::Label(bar, "TxtNone", {-300, 0, 0}, {700, 50}, EditorText(kTextNoSelection),
                      GetTheme().Text(t.fonts.caption, -1, t.colors.hint));
    Text* kind = Widget::Label(fields, "TxtKind", {-590, 0, 0}, {200, 50}, "",
                               GetTheme().Text(t.fonts.caption, -1, GetTheme().colors.ink));
    EasyButton* side =
        Widget::Button(fields, "BtnSide", {-425, 0, 0}, {110, 44}, "",
                       GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    EasyButton* earlier =
        Widget::Button(fields, "BtnEarlier", {-335, 0, 0}, {56, 44}, "\u22121",
                       GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    Widget::Label(fields, "TimeLabel", {-285, 0, 0}, {40, 44}, "t",
                  GetTheme().Text(t.fonts.caption, 1, t.colors.hint));
    InputField* time =
        Field(fields, "EbTime", {-215, 0, 0}, {90, 40}, InputField::Content::Decimal);
    EasyButton* later =
        Widget::Button(fields, "BtnLater", {-135, 0, 0}, {56, 44}, "+1",
                       GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    Widget::Label(fields, "IdleLabel", {-80, 0, 0}, {50, 44}, EditorText(kTextIdle),
                  GetTheme().Text(t.fonts.cardCaption, 1, t.colors.hint));
    InputField* idle = Field(fields, "EbIdle", {-5, 0, 0}, {90, 40}, InputField::Content::Decimal);
    Widget::Label(fields, "XLabel", {60, 0, 0}, {30, 44}, "x",
                  GetTheme().Text(t.fonts.caption, 1, t.colors.hint));
    // Signed, because positions count from the field's centre: a card left of it has a negative x.
    InputField* x = Field(fields, "EbX", {125, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    Widget::Label(fields, "YLabel", {190, 0, 0}, {30, 44}, "y",
                  GetTheme().Text(t.fonts.caption, 1, t.colors.hint));
    InputField* y = Field(fields, "EbY", {255, 0, 0}, {90, 40}, InputField::Content::SignedDecimal);
    EasyButton* remove =
        Widget::Button(fields, "BtnDelete", {335, 0, 0}, {56, 44}, "X",
                       GetTheme().ToolButton(t.colors.danger, GetTheme().fonts.caption));
    // From here on the buttons hang on the bar itself, so undo, redo and the others stay in place
    // when nothing is selected.
    b.undo = Widget::Button(bar, "BtnUndo", {425, 0, 0}, {110, 46}, EditorText(kTextUndo),
                            GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    b.redo = Widget::Button(bar, "BtnRedo", {545, 0, 0}, {110, 46}, EditorText(kTextRedo),
                            GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    b.grid = Widget::Button(bar, "BtnGrid", {660, 0, 0}, {100, 46}, EditorText(kTextGrid),
                            GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    b.checks =
        Widget::Button(bar, "BtnChecks", {800, 0, 0}, {160, 46}, EditorText(kTextChecks, {"0"}),
                       GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    b.help = Widget::Button(bar, "BtnHelp", {920, 0, 0}, {60, 46}, EditorText(kTextHelp),
                            GetTheme().ToolButton(t.colors.button, GetTheme().fonts.caption));
    // The inspector sits on the bar, not on `fields`, which it gets as a part to switch; hiding
    // the fields therefore does not hide the object that carries the inspector.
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
    // The marker is built at full card size and shrunk as a whole, so the sizes and places below
    // are in unshrunk units: the count at 70, 95 appears about 25 right of and 34 above the
    // marker's centre.
    m->SetLocalScale({0.36f, 0.36f, 1});
    Image* picture = Widget::Panel(m, "Picture", {0, 0, 0}, GetTheme().sizes.card,
                                   GetTheme().Surface(Color::White(), true));
    // Same place and same mirrored scale as in Figure in EditorScreen.cpp, so a unit stands alike
    // on the card and on the marker. A change to one should be made in the other.
    GameObject* pose =
        Widget::Node(picture->gameObject(), "Figure", {0, -GetTheme().sizes.card.y / 2 + 10, 0});
    pose->SetLocalScale({-1, 1, 1});
    auto* figure = pose->AddComponent<Platform::InterfaceSkeleton>();
    // No name text is given, as a marker has none, and `placed` is filled in later by the
    // timeline's `onMarked`.
    m->AddComponentWith<UnitCardView>([&](UnitCardView& v) {
        v.art = UnitArtBook::Roster();
        v.card = picture;
        v.figure = figure;
    });
    // At the card's top right: how many stand on each other; around it, red when it comes at
    // once as its wave loads.
    Image* early = Widget::Panel(m, "Early", {0, 0, 0},
                                 {GetTheme().sizes.card.x + 36, GetTheme().sizes.card.y + 36},
                                 GetTheme().Surface(GetTheme().colors.danger, false));
    // Moved behind the picture, so that only a rim shows: the panel is 36 larger than the card, 18
    // at each side, or about 6 once shrunk.
    early->gameObject()->SetAsFirstSibling();
    early->gameObject()->SetActive(false);
    Text* count =
        Widget::Label(m, "Count", {70, 95, 0}, {150, 64}, "",
                      GetTheme().Text(GetTheme().fonts.button * 1.4f, 0, GetTheme().colors.ink));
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
    // Half of the band's height of 145, so the band stands on the screen's lower edge and ends at
    // -395 on a canvas 1080 high.
    Widget::Anchor(band, {Platform::Edge::Centre, Platform::Edge::Low, {0, 72.5f}});
    Widget::Anchor(Widget::Panel(band, "Back", {0, 0, 0}, {1920, 145},
                                 GetTheme().Surface(GetTheme().colors.bar, true))
                       ->gameObject(),
                   {Platform::Edge::Stretch, Platform::Edge::Centre, {0, 0}});  // edge to edge
    // The timeline, left of the list.
    GameObject* strip = Widget::Node(band, "Timeline", {-340, 0, 0});
    // The two lanes are 52 high around 30 and -30, which leaves a gap of 8 between them. The
    // timeline's `allyY` and `enemyY` below repeat these centres and must follow them.
    Widget::Panel(strip, "Ally", {0, 30, 0}, {1180, 52},
                  GetTheme().Surface(GetTheme().colors.timelineAlly, false));
    Widget::Panel(strip, "Enemy", {0, -30, 0}, {1180, 52},
                  GetTheme().Surface(GetTheme().colors.timelineEnemy, false));
    Text* start =
        Widget::Label(strip, "Start", {-470, -62, 0}, {240, 20}, "0 s",
                      GetTheme().Text(GetTheme().fonts.small, -1, GetTheme().colors.hint));
    Text* end = Widget::Label(strip, "End", {540, -62, 0}, {100, 20}, "",
                              GetTheme().Text(GetTheme().fonts.small, 1, GetTheme().colors.hint));
    // Beside it, the shift of the wave's times.
    GameObject* shifting = Widget::Node(band, "Shift", {355, 0, 0});
    Widget::Label(shifting, "Label", {0, 42, 0}, {200, 26}, EditorText(kTextShiftLabel),
                  GetTheme().Text(GetTheme().fonts.small, 0, GetTheme().colors.hint));
    // Signed, since a wave can be moved earlier as well as later.
    InputField* shift =
        Field(shifting, "EbShift", {-50, -8, 0}, {90, 44}, InputField::Content::SignedDecimal);
    // Starts at a shift that moves nothing.
    shift->SetText("0");
    EasyButton* btnShift =
        Widget::Button(shifting, "BtnShift", {50, -8, 0}, {96, 48}, EditorText(kTextShift),
                       GetTheme().ToolButton(GetTheme().colors.button, GetTheme().fonts.caption));
    TimelineMarker* model = BuildMarkerTemplate(Widget::Node(strip, "Markers", {0, 0, 0}));
    auto* timeline = strip->AddComponentWith<WaveTimeline>([&](WaveTimeline& t) {
        t.selection = selection;
        t.markers = {model};
        // Narrower than the lanes, which are 1180 wide: 20 stay free at each end, so a marker at
        // the very start or end does not stand with its centre on the lane's edge.
        t.width = 1140;
        t.allyY = 30;
        t.enemyY = -30;
        t.txtEnd = end;
        t.txtStart = start;
        // Gives the marker's card view the field card the marker stands for, so the view can dress
        // it as that unit. A marker without a view is passed over.
        t.onMarked = [](TimelineMarker& marker) {
            if (auto* v = marker.GetComponent<UnitCardView>()) v->placed = marker.widget;
        };
    });
    // The timeline takes the model as its first marker and the model needs the timeline, so this
    // link can only be set once both exist.
    model->timeline = timeline;
    // The entry list at the right.
    GameObject* list = Widget::Node(band, "EntryList", {710, 52, 0});
    // Under the rows and the gaps between them, so that a wheel or a drag anywhere over the
    // list reaches it.
    Widget::Panel(list, "Under", {0, -52.5f, 0}, {470, 4 * 35},
                  GetTheme().Surface(Color::Black(0), true));
    EasyButton* row =
        Widget::Button(list, "Row", {0, 0, 0}, {470, 32}, "",
                       GetTheme().ToolButton(GetTheme().colors.listRow, GetTheme().fonts.small));
    // The rows have a surface colour of their own, so the text takes the ink used on cards.
    row->txt->color = GetTheme().colors.cardInk;
    row->gameObject()->SetActive(false);
    // Beside the rows: which part of a longer list is in view.
    Image* thumb = Widget::Panel(list, "Thumb", {245, 0, 0}, {8, 35},
                                 GetTheme().Surface(GetTheme().colors.hint, false));
    // Hidden at first, as there is no list yet that could be longer than the view.
    thumb->gameObject()->SetActive(false);
    list->AddComponentWith<EntryList>([&](EntryList& l) {
        l.selection = selection;
        l.thumb = thumb;
        // The closure holds its own reference to the art book, so the names stay available after
        // this function returns. A kind the book does not know is shown by its number: id 57 would
        // read "57".
        l.kindName = [art = UnitArtBook::Roster()](int id) {
            const UnitArt* kind = art->Find(id);
            return kind ? kind->DisplayName() : std::to_string(id);
        };
        l.rows = {row};
        // Rows are 32 high and stand 35 apart, which leaves gaps of 3. Four of them at 0, -35, -70
        // and -105 have their middle at -52.5, where the panel under them is centred; another
        // height or number of rows needs that panel changed too.
        l.rowHeight = 35;
        l.maxRows = 4;
        l.rowColor = GetTheme().colors.listRow;
        l.selectedRowColor = GetTheme().colors.listRowSelected;
    });
    // Finds the band's background again by the name it got above. The result is used without a
    // test, so the two names must stay the same.
    return {shift, btnShift, band->FindChild("Back")->GetComponent<Image>()};
}

// The selection frame on the card template: copies carry their own.
void AddSelectionFrame(::WorldEditor::WorldEditor* world) {
    for (ObjectPrefab* widget : world->listPrefab) {
        // A template that already has a frame is left alone, so a second call adds no second one;
        // one without a picture gets none.
        if (widget->nSelected || !widget->image) continue;
        // Around -17 with a height of 280 the frame reaches from -157 to 123. The card with its
        // buttons and time fields takes up -135 to 103, so the frame shows about 20 beyond it
        // above and below.
        Image* frame = Widget::Panel(widget->gameObject(), "Selected", {0, -17, 0}, {122, 280},
                                     GetTheme().Surface(GetTheme().colors.selection, false));
        frame->gameObject()->SetAsFirstSibling();
        // Set on this image alone; the theme's selection colour stays as it is.
        frame->color.a = 0.55f;
        frame->gameObject()->SetActive(false);
        widget->nSelected = frame->gameObject();
    }
}

}  // namespace

// Expects `listPrefab`, `objSlot` and `txtLevel` of the world to be set already. The leading `::`
// is needed because this file uses the namespace WorldEditor, which holds a class of the same
// name, so the bare name would be ambiguous.
EditorSession* BuildEditorTools(GameObject* canvas, ::WorldEditor::WorldEditor* world) {
    // Card centres: the card's half width off the sides; its buttons above, fields below.
    world->fieldBounds = FieldBounds{-960 + kCardWidth / 2, EditorLayout::kBottomBandTop + 138,
                                     960 - kCardWidth / 2, EditorLayout::kInspectorBottom - 106};
    AddSelectionFrame(world);
    // The drag gets only its world here; the selection and the covers follow further down, once
    // the bars exist.
    for (ObjectSlot* slot : world->objSlot)
        slot->gameObject()->AddComponentWith<PaletteDrag>([&](PaletteDrag& d) { d.world = world; });
    // Draws nothing itself; it carries the components that belong to no single bar, such as the
    // selection and the session.
    GameObject* tools = canvas->CreateChild("EditorTools");
    auto* selection =
        tools->AddComponentWith<EditorSelection>([&](EditorSelection& s) { s.world = world; });
    GameObject* field = canvas->FindChild("Field");
    // The spacing of the drawn lines; the session's `gridSpacing` below must have the same value,
    // or what the session does by the grid would not match what is seen. Without a field there is
    // no grid and the session gets null.
    GameObject* grid = field ? BuildFieldExtras(field, 40) : nullptr;
    const InspectorBar bar = BuildInspectorBar(canvas, selection);
    const BottomBand band = BuildBottomBand(canvas, selection);
    if (field) BuildBoxSelect(field, selection);
    // A unit dragged from the palette and dropped on a bar or a panel is not added.
    std::vector<Image*> covers = {band.back, bar.back};
    // A part that is not found is skipped. Each part is judged by its "Back" panel, which covers
    // its whole area.
    for (const char* part : {"TopBar", "AddPanel"})
        if (GameObject* o = canvas->FindChild(part))
            if (GameObject* back = o->FindChild("Back"))
                covers.push_back(back->GetComponent<Image>());
    // Drops the entries whose lookup gave no image, so those who read the list need not test for
    // null.
    std::erase(covers, nullptr);
    ChecksPanel* checks = BuildChecksPanel(canvas, tools, selection, bar.checks);
    GameObject* help = BuildHelpPanel(canvas);
    LevelFiles* files = BuildFilesPanel(canvas, tools, bar.files);
    // The mark hangs on the level's label and moves with it; without that label it stays null and
    // the session has no mark to show.
    Text* unsaved = nullptr;
    if (world->txtLevel) {
        unsaved =
            Widget::Label(world->txtLevel->gameObject(), "Unsaved", {68, 14, 0}, {24, 30}, "\u25CF",
                          GetTheme().Text(GetTheme().fonts.caption, 0, GetTheme().colors.unsaved));
    }
    // The second half of setting up the drags, held back until `covers` is complete.
    for (ObjectSlot* slot : world->objSlot)
        if (auto* drag = slot->GetComponent<PaletteDrag>()) {
            drag->selection = selection;
            drag->covers = covers;
        }
    // Added last, because it takes pointers to nearly everything made above.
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

// The order of the names is the order of the returned row, which the top bar's fit uses to lay the
// widgets out: 13 fields, then 6 from the bar, with the file's name at the end though it is built
// at the bar's left. A renamed widget drops out of the row without notice.
std::vector<GameObject*> InspectorRow(GameObject* canvas) {
    std::vector<GameObject*> row;
    GameObject* bar = canvas->FindChild("InspectorBar");
    // No inspector bar gives an empty row, not an error.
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
    // The resolved path is written back before the test starts, so the battle and a later return
    // to the editor go by the same file. If resolving fails with an exception, it reaches the
    // caller, the stored path is unchanged and no test starts.
    const std::string file = EditorLevelFile(ManagerScene::EditorLoadPath);
    ManagerScene::EditorLoadPath = file;
    ManagerScene::TestScene(0, 0);
}

void BuildSkipButton(GameObject* canvas, LogicGame* game) {
    // At the top's middle under the battle's bar (the campaign's HUD takes the top 100 pixels).
    GameObject* holder = Widget::Node(canvas, "SkipToFirstUnit");
    // The button is 70 high around 150 below the top, so it covers 115 to 185 and leaves 15 free
    // under the battle's bar.
    Widget::Anchor(holder, {Platform::Edge::Centre, Platform::Edge::High, {0, 150}});
    EasyButton* button =
        Widget::Button(holder, "BtnSkip", {0, 0, 0}, {380, 70}, EditorText(kTextSkip),
                       GetTheme().ToolButton(GetTheme().colors.go, GetTheme().fonts.button));
    // The component sits on the holder and gets the button as a part, so the button can be
    // switched off without switching off the object that carries the component.
    holder->AddComponentWith<SkipToFirstUnit>([&](SkipToFirstUnit& s) {
        s.game = game;
        s.button = button;
    });
}

}  // namespace Kolvar
