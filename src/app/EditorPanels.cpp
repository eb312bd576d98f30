/*
 * Builds three of the editor's panels: the list of findings with its filters, the level files
 * dialog and the help text. Each is made hidden on the canvas. For the first two, the component
 * that runs the panel is added to the tools object and given pointers to the widgets, so it
 * doesn't sit on the object that is switched off. The help panel has no such component and is
 * simply returned to the caller.
 */
#include "app/EditorPanels.h"

#include <string>

#include "editor/ChecksPanel.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTexts.h"
#include "editor/LevelFiles.h"
#include "looks/Theme.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"
#include "ui/Widgets.h"

namespace Kolvar {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::InputField;
using Platform::Text;
using namespace WorldEditor;

namespace {

// Adds to the widget kit's field the caption font and the kind of content it accepts.
InputField* Field(GameObject* parent, const std::string& name, Platform::Vec3 at,
                  Platform::Vec2 size, InputField::Content content) {
    InputField* field = Widget::Field(parent, name, at, size, GetTheme().fonts.caption);
    field->content = content;
    return field;
}

}  // namespace

// The panel and its widgets are built first and then handed to ChecksPanel in one go. The button
// that belongs to the panel is made by the caller and only passed on here.
ChecksPanel* BuildChecksPanel(GameObject* canvas, GameObject* tools, EditorSelection* selection,
                              EasyButton* button) {
    const Theme& t = GetTheme();
    GameObject* panel = Widget::Node(canvas, "ChecksPanel", {-420, -10, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {1060, 600}, GetTheme().Surface(t.colors.panel, true));
    // This row height must stay equal to the rowHeight given to ChecksPanel below, or scrolling
    // and the list would work with different row sizes. The row itself is 38 tall, which leaves 4
    // between rows.
    panel->AddComponentWith<ScrollRelay>([](ScrollRelay& r) { r.rowHeight = 42; });
    Text* summary = Widget::Label(panel, "TxtSummary", {-250, 262, 0}, {520, 40}, "",
                                  GetTheme().Text(t.fonts.caption, -1, t.colors.hint));
    // The order matters: the buttons are handed to ChecksPanel by index, 0 to 3, and index 2 is
    // the one made wider. At 140 wide, Warnings spans 270 to 410, between Errors ending at 255 and
    // Notes starting at 415.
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
        filter[i] = Widget::Button(panel, filters[i].name, {filters[i].x, 262, 0},
                                   {i == 2 ? 140.0f : 110, 46}, EditorText(filters[i].text),
                                   GetTheme().ToolButton(t.colors.button, t.fonts.small));
    Text* none = Widget::Label(panel, "TxtNone", {0, 0, 0}, {600, 40}, EditorText(kTextNoFindings),
                               GetTheme().Text(t.fonts.button, 0, GetTheme().colors.ink));
    GameObject* rows = Widget::Node(panel, "Rows", {0, 200, 0});
    EasyButton* row = Widget::Button(rows, "Row", {0, 0, 0}, {1020, 38}, "",
                                     GetTheme().ToolButton(t.colors.button, t.fonts.small));
    // The row is hidden apart from its panel, so that showing the panel doesn't bring up a row
    // with an empty caption.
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
        // Eleven rows 42 apart, going down from the Rows node at 200, put the last centre at -220,
        // above the panel's lower edge at -300. Check this sum when changing the row height, the
        // count or the panel's size.
        c.maxRows = 11;
        c.badField = t.colors.badField;
        c.errorColor = t.colors.danger;
        // The same colour as the face the row was built with; change both together.
        c.plainColor = t.colors.button;
    });
}

// The "Levels" dialog: the file being edited, a path to open, the files opened lately.
LevelFiles* BuildFilesPanel(GameObject* canvas, GameObject* tools, EasyButton* show) {
    const Theme& t = GetTheme();
    GameObject* panel = Widget::Node(canvas, "FilesPanel", {0, 0, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {1000, 600}, GetTheme().Surface(t.colors.panel, true));
    Widget::Label(panel, "Title", {0, 250, 0}, {900, 50}, EditorText(kTextLevels),
                  GetTheme().Text(t.fonts.panelTitle, 0, GetTheme().colors.ink));
    Text* current = Widget::Label(panel, "TxtCurrent", {0, 190, 0}, {940, 40}, "",
                                  GetTheme().Text(t.fonts.small, 0, t.colors.hint));
    // The field spans -470 to 290 and the button beside it 310 to 470, so widening one means
    // moving the other.
    InputField* path = Field(panel, "EbPath", {-90, 120, 0}, {760, 56}, InputField::Content::Text);
    path->characterLimit = 4096;  // a whole path
    EasyButton* open =
        Widget::Button(panel, "BtnOpen", {390, 120, 0}, {160, 60}, EditorText(kTextGo),
                       GetTheme().ToolButton(t.colors.go, GetTheme().fonts.caption));
    GameObject* rows = Widget::Node(panel, "Rows", {0, 40, 0});
    EasyButton* row = Widget::Button(rows, "Row", {0, 0, 0}, {940, 50}, "",
                                     GetTheme().ToolButton(t.colors.button, t.fonts.small));
    // Hidden by itself, as in the checks panel, so that opening the dialog shows no blank row.
    row->gameObject()->SetActive(false);
    panel->SetActive(false);
    // LevelFiles gets the one hidden row to start its list with; unlike for ChecksPanel, no row
    // height or count is set here.
    return tools->AddComponentWith<LevelFiles>([&](LevelFiles& f) {
        f.btnShow = show;
        f.nPanel = panel;
        f.txtCurrent = current;
        f.ebPath = path;
        f.btnOpen = open;
        f.rows = {row};
    });
}

// The caller shows and hides the returned panel. Its texts are fetched once, while it is built.
// The body's box runs from 180 down to -220, just under the title's lower edge at 190, so a longer
// text needs a taller panel.
GameObject* BuildHelpPanel(GameObject* canvas) {
    GameObject* panel = Widget::Node(canvas, "HelpPanel", {0, 0, 0});
    Widget::Panel(panel, "Back", {0, 0, 0}, {900, 520},
                  GetTheme().Surface(GetTheme().colors.panel, true));
    Widget::Label(panel, "Title", {0, 215, 0}, {800, 50}, EditorText(kTextHelpTitle),
                  GetTheme().Text(GetTheme().fonts.panelTitle, 0, GetTheme().colors.ink));
    Widget::Label(panel, "Body", {0, -20, 0}, {820, 400}, EditorText(kTextHelpBody),
                  GetTheme().Text(GetTheme().fonts.caption, -1, GetTheme().colors.ink));
    panel->SetActive(false);
    return panel;
}

}  // namespace Kolvar
