#pragma once
// The level editor's tools on its screen, around the specified editor: the inspector bar under
// the top bar (the selected card's kind, side, times and place; undo, redo, the grid, the checks
// and the help), the wave timeline and the entry list along the bottom, the grid, the battle's
// tap band on the field, the checks panel and the help panel. Built after the editor's own parts.

#include <vector>

namespace Platform {
class GameObject;
}

namespace WorldEditor {
class WorldEditor;
class EditorSession;
}  // namespace WorldEditor

namespace Kolvar {

class LogicGame;

// Where cards may stand: the field between the two bars, their own size taken off its edges.
struct EditorLayout {
    static constexpr float kTopBarBottom = 440;     // the top bar's lower edge
    static constexpr float kInspectorBottom = 380;  // the inspector bar's lower edge
    static constexpr float kBottomBandTop = -395;   // the timeline band's upper edge
};

// Builds the tools on the editor's canvas for its editor; returns the session (shortcuts,
// questions, the unsaved marker).
WorldEditor::EditorSession* BuildEditorTools(Platform::GameObject* canvas,
                                             WorldEditor::WorldEditor* world);

// The inspector bar's controls, left to right, for fitting them to a phone's shape.
std::vector<Platform::GameObject*> InspectorRow(Platform::GameObject* canvas);

// "Play edited levels" of the home screen: the battle plays the editor's level file (the one it
// last edited, else its per-user copy) from level 1, as the editor's test play does: no pay or
// unlock, with the way back to the editor and the skip to the first unit.
void PlayEditedLevels();

// The battle's "Skip to the first unit" button for a test battle started from the editor.
void BuildSkipButton(Platform::GameObject* canvas, LogicGame* game);

}  // namespace Kolvar
