#pragma once
// The level editor screen, the scene "EditorScene": a camera and one canvas holding the editing
// field with its widget pool, the top bar (level label and level list button; wave label with
// previous, next, add, delete, copy and paste; the enemy health field; save, test and the add
// panel button; the way out at its right edge; sized for the display by EditorBarFit), the add
// panel with one palette slot per unit kind of the roster, the level list panel and the popup
// layer. Each part has its own builder, made of the widget kit
// (ui/Widgets.h) in the Theme's styles; every unit card is dressed by a UnitCardView.

#include <iosfwd>
#include <memory>
#include <string>

#include "editor/ObjectData.h"

namespace Platform {
class Engine;
class GameObject;
class Scene;
}  // namespace Platform

namespace WorldEditor {
class WorldEditor;
struct EditorCarry;
}  // namespace WorldEditor

namespace Kolvar {

// The palette of the roster: one unit entry per unit kind that is not a core, in table order,
// each with a card picture its card view dresses.
WorldEditor::ObjectDataRef RosterPalette();

// Registers "EditorScene"; it edits EditorLevelFile(levelFile), resolved when it is built.
void RegisterEditorScreen(Platform::Engine& engine, const std::string& levelFile = {});

// Builds the editor screen into scene; the editor edits the level file at loadPath. With a
// carry, the designer's work (history, selection, clipboards) survives a test battle.
void BuildEditorScreen(Platform::Scene& scene, const std::string& loadPath,
                       std::shared_ptr<WorldEditor::EditorCarry> carry = {});

// The editor component of a scene built by BuildEditorScreen, or nullptr.
WorldEditor::WorldEditor* FindEditor(const Platform::Scene& scene);

// The battle screen's way back in a test battle started by the editor: a button at the top
// left of the battle's canvas that opens the editor again on the level and wave of the test.
void BuildBackToEditorButton(Platform::GameObject* canvas);

}  // namespace Kolvar
