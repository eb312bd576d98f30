#pragma once
// The level editor's panels over its field, built by BuildEditorTools: the checks panel (the
// findings grouped by kind, the filter, the summary), the "Levels" dialog of level files and
// the help panel listing the shortcuts. Each starts hidden.

namespace Platform {
class GameObject;
}

namespace WorldEditor {
class ChecksPanel;
class EditorSelection;
class LevelFiles;
}  // namespace WorldEditor

namespace Kolvar {

class EasyButton;

// The checks panel on the canvas; its component on `tools`, counted on `button`.
WorldEditor::ChecksPanel* BuildChecksPanel(Platform::GameObject* canvas,
                                           Platform::GameObject* tools,
                                           WorldEditor::EditorSelection* selection,
                                           EasyButton* button);
// The "Levels" dialog on the canvas, opened by `show`; its component on `tools`.
WorldEditor::LevelFiles* BuildFilesPanel(Platform::GameObject* canvas, Platform::GameObject* tools,
                                         EasyButton* show);
// The help panel.
Platform::GameObject* BuildHelpPanel(Platform::GameObject* canvas);

}  // namespace Kolvar
