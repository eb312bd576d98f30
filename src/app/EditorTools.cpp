#include "app/EditorTools.h"

#include <string>

#include "editor/ChecksPanel.h"
#include "editor/EditorInspector.h"
#include "editor/EditorSelection.h"
#include "editor/EditorSession.h"
#include "editor/EditorTexts.h"
#include "editor/EntryList.h"
#include "editor/LevelChecks.h"
#include "editor/LevelManager.h"
#include "editor/SkipToFirstUnit.h"
#include "editor/WaveTimeline.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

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

// Sections: small builders; the field's extras; the inspector bar; the bottom band; the panels.

const Color kBarColor = Color::Hex(0x111827, 0.96f);
const Color kPanelColor = Color::Hex(0x1e293b, 0.97f);
const Color kButtonColor = Color::Hex(0x334155);
const Color kHintColor = Color::Hex(0xcbd5e1);
const Color kSelectColor = Color::Hex(0xfacc15);

// ---- Small builders ---------------------------------------------------------------------------

GameObject* At(GameObject* parent, const std::string& name, Vec3 at) {
    GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    return o;
}

Image* Box(GameObject* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
           bool takesPointer = false) {
    auto* image = At(parent, name, at)->AddComponent<Image>();
    image->size = size;
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
            const std::string& text, float fontSize, int align = 0, Color color = Color::White()) {
    auto* label = At(parent, name, at)->AddComponent<Text>();
    label->size = size;
    label->text = text;
    label->fontSize = fontSize;
    label->align = align;
    label->color = color;
    return label;
}

EasyButton* Button(GameObject* parent, const std::string& name, Vec3 at, Vec2 size,
                   const std::string& caption, Color color, float fontSize = 22) {
    GameObject* o = At(parent, name, at);
    auto* image = o->AddComponent<Image>();
    image->sprite =
        Platform::MakeShapeSprite("editor/button", Platform::Sprite::Shape::RoundRect, color,
                                  static_cast<int>(size.x), static_cast<int>(size.y));
    image->size = size;
    Text* text = Label(o, "Caption", {0, 0, 0}, {size.x - 8, size.y - 4}, caption, fontSize);
    return o->AddComponentWith<EasyButton>([&](EasyButton& b) {
        b.img = image;
        b.txt = text;
    });
}

InputField* Field(GameObject* parent, const std::string& name, Vec3 at, Vec2 size) {
    auto* field = At(parent, name, at)->AddComponent<InputField>();
    field->size = size;
    field->fontSize = 22;
    field->characterLimit = 16;
    return field;
}

// ---- The field's extras -----------------------------------------------------------------------

// The battle's tap band (where a spawn button places allied units: beside the allied core,
// up to 300 above or below it) and the grid, under the cards.
GameObject* BuildFieldExtras(GameObject* field, float spacing) {
    GameObject* extras = field->CreateChild("Extras");
    extras->SetAsFirstSibling();
    Image* band = Box(extras, "TapBand", {-750, 0, 0}, {36, 600}, Color::Hex(0x60a5fa, 0.28f));
    Label(band->gameObject(), "Caption", {0, 318, 0}, {220, 26}, "TAP BAND", 16, 0, kHintColor);
    GameObject* grid = extras->CreateChild("Grid");
    const Color line = Color::Hex(0xffffff, 0.08f);
    for (float x = -960 + spacing; x < 960; x += spacing)
        Box(grid, "V", {x, -7.5f, 0}, {1, 775}, line);
    for (float y = -380; y < 380; y += spacing)
        Box(grid, "H", {0, y, 0}, {1920, 1}, line);
    return grid;
}

// ---- The inspector bar ------------------------------------------------------------------------

struct InspectorBar {
    EditorInspector* inspector;
    EasyButton *undo, *redo, *grid, *checks, *help;
    Text *file, *unsaved;
};

InspectorBar BuildInspectorBar(GameObject* canvas, EditorSelection* selection) {
    GameObject* bar = At(canvas, "InspectorBar", {0, 410, 0});
    Box(bar, "Back", {0, 0, 0}, {1920, 60}, kBarColor, true);
    InspectorBar b{};
    b.file = Label(bar, "TxtFile", {-830, 0, 0}, {250, 50}, "", 20, -1, kHintColor);
    GameObject* fields = At(bar, "Fields", {0, 0, 0});
    Text* none = Label(bar, "TxtNone", {-300, 0, 0}, {700, 50}, EditorText(kTextNoSelection), 22,
                       -1, kHintColor);
    Text* kind = Label(fields, "TxtKind", {-560, 0, 0}, {260, 50}, "", 22, -1);
    EasyButton* side = Button(fields, "BtnSide", {-370, 0, 0}, {110, 44}, "", kButtonColor);
    Label(fields, "TimeLabel", {-280, 0, 0}, {50, 44}, "t", 22, 1, kHintColor);
    InputField* time = Field(fields, "EbTime", {-205, 0, 0}, {90, 40});
    Label(fields, "IdleLabel", {-130, 0, 0}, {50, 44}, "idle", 20, 1, kHintColor);
    InputField* idle = Field(fields, "EbIdle", {-55, 0, 0}, {90, 40});
    Label(fields, "XLabel", {20, 0, 0}, {40, 44}, "x", 22, 1, kHintColor);
    InputField* x = Field(fields, "EbX", {90, 0, 0}, {90, 40});
    Label(fields, "YLabel", {160, 0, 0}, {40, 44}, "y", 22, 1, kHintColor);
    InputField* y = Field(fields, "EbY", {230, 0, 0}, {90, 40});
    b.undo = Button(bar, "BtnUndo", {380, 0, 0}, {120, 46}, EditorText(kTextUndo), kButtonColor);
    b.redo = Button(bar, "BtnRedo", {510, 0, 0}, {120, 46}, EditorText(kTextRedo), kButtonColor);
    b.grid = Button(bar, "BtnGrid", {630, 0, 0}, {100, 46}, EditorText(kTextGrid), kButtonColor);
    b.checks = Button(bar, "BtnChecks", {780, 0, 0}, {180, 46}, EditorText(kTextChecks, {"0"}),
                      kButtonColor);
    b.help = Button(bar, "BtnHelp", {915, 0, 0}, {60, 46}, EditorText(kTextHelp), kButtonColor);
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
    GameObject* band = At(canvas, "BottomBand", {0, -467.5f, 0});
    Box(band, "Back", {0, 0, 0}, {1920, 145}, kBarColor, true);
    // The timeline, left of the list.
    GameObject* strip = At(band, "Timeline", {-250, 0, 0});
    Box(strip, "Ally", {0, 30, 0}, {1360, 52}, Color::Hex(0x1d4ed8, 0.25f));
    Box(strip, "Enemy", {0, -30, 0}, {1360, 52}, Color::Hex(0xb91c1c, 0.25f));
    Label(strip, "Start", {-690, -62, 0}, {80, 20}, "0 s", 16, -1, kHintColor);
    Text* end = Label(strip, "End", {650, -62, 0}, {100, 20}, "", 16, 1, kHintColor);
    GameObject* markers = At(strip, "Markers", {0, 0, 0});
    GameObject* m = At(markers, "Marker", {0, 0, 0});
    Image* picture = Box(m, "Picture", {0, 0, 0}, {34, 44}, Color::White(), true);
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
    });
    model->timeline = timeline;
    // The entry list at the right.
    GameObject* list = At(band, "EntryList", {710, 52, 0});
    EasyButton* row = Button(list, "Row", {0, 0, 0}, {470, 32}, "", Color::White(), 18);
    row->txt->color = Color::Black();
    row->gameObject()->SetActive(false);
    list->AddComponentWith<EntryList>([&](EntryList& l) {
        l.selection = selection;
        l.rows = {row};
        l.rowHeight = 35;
        l.maxRows = 4;
    });
}

// ---- The panels -------------------------------------------------------------------------------

ChecksPanel* BuildChecksPanel(GameObject* canvas, EditorSelection* selection, EasyButton* button) {
    GameObject* panel = At(canvas, "ChecksPanel", {-480, 0, 0});
    Box(panel, "Back", {0, 0, 0}, {940, 480}, kPanelColor, true);
    Text* none = Label(panel, "TxtNone", {0, 0, 0}, {600, 40}, EditorText(kTextNoFindings), 24);
    GameObject* rows = At(panel, "Rows", {0, 200, 0});
    EasyButton* row = Button(rows, "Row", {0, 0, 0}, {900, 36}, "", kButtonColor, 18);
    row->gameObject()->SetActive(false);
    panel->SetActive(false);
    return panel->AddComponentWith<ChecksPanel>([&](ChecksPanel& c) {
        c.selection = selection;
        c.btnChecks = button;
        c.rows = {row};
        c.txtNone = none;
        c.rowHeight = 42;
    });
}

GameObject* BuildHelpPanel(GameObject* canvas) {
    GameObject* panel = At(canvas, "HelpPanel", {0, 0, 0});
    Box(panel, "Back", {0, 0, 0}, {900, 520}, kPanelColor, true);
    Label(panel, "Title", {0, 215, 0}, {800, 50}, EditorText(kTextHelpTitle), 32);
    Label(panel, "Body", {0, -20, 0}, {820, 400}, EditorText(kTextHelpBody), 22, -1);
    panel->SetActive(false);
    return panel;
}

// The selection frame on the card template: copies carry their own.
void AddSelectionFrame(WorldEditor::WorldEditor* world) {
    for (ObjectPrefab* widget : world->listPrefab) {
        if (widget->nSelected || !widget->image) continue;
        Image* frame = Box(widget->gameObject(), "Selected", {0, -17, 0}, {122, 280}, kSelectColor);
        frame->gameObject()->SetAsFirstSibling();
        frame->color.a = 0.55f;
        frame->gameObject()->SetActive(false);
        widget->nSelected = frame->gameObject();
    }
}

}  // namespace

EditorSession* BuildEditorTools(GameObject* canvas, WorldEditor::WorldEditor* world) {
    // Card centres: the card's half width off the sides; its buttons above, fields below.
    world->fieldBounds = FieldBounds{-960 + kCardWidth / 2, EditorLayout::kBottomBandTop + 138,
                                     960 - kCardWidth / 2, EditorLayout::kInspectorBottom - 106};
    AddSelectionFrame(world);
    GameObject* tools = canvas->CreateChild("EditorTools");
    auto* selection =
        tools->AddComponentWith<EditorSelection>([&](EditorSelection& s) { s.world = world; });
    GameObject* field = canvas->FindChild("Field");
    GameObject* grid = field ? BuildFieldExtras(field, 40) : nullptr;
    const InspectorBar bar = BuildInspectorBar(canvas, selection);
    BuildBottomBand(canvas, selection);
    ChecksPanel* checks = BuildChecksPanel(canvas, selection, bar.checks);
    GameObject* help = BuildHelpPanel(canvas);
    Text* unsaved = nullptr;
    if (world->txtLevel) {
        unsaved = Label(world->txtLevel->gameObject(), "Unsaved", {68, 14, 0}, {24, 30}, "\u25CF",
                        22, 0, kSelectColor);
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
    });
}

void BuildSkipButton(GameObject* canvas, LogicGame* game) {
    GameObject* holder = At(canvas, "SkipToFirstUnit", {-430, 490, 0});
    EasyButton* button = Button(holder, "BtnSkip", {0, 0, 0}, {380, 70}, EditorText(kTextSkip),
                                Color::Hex(0x1d4ed8), 24);
    holder->AddComponentWith<SkipToFirstUnit>([&](SkipToFirstUnit& s) {
        s.game = game;
        s.button = button;
    });
}

}  // namespace Kolvar
