#pragma once
// LevelManager: the level list panel of the editor. It shows how many levels there are, jumps
// to a level by its number, inserts a new level after the one on screen and deletes the level
// on screen, working on the editor's level list. The component sits on the panel's own object,
// which its back button and the editor's level button show and hide.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class WorldEditor;

class LevelManager : public Platform::ComponentBase<LevelManager> {
  public:
    WorldEditor* world = nullptr;             // the editor whose levels the panel changes
    Kolvar::EasyButton* btnBack = nullptr;    // closes (toggles) the panel
    Platform::Text* txtLevel = nullptr;       // "LEVEL (MAX " and the number of levels ")"
    Platform::InputField* ebLevel = nullptr;  // the one-based level number to jump to
    Kolvar::EasyButton* btnGo = nullptr;      // jumps to the level number in ebLevel
    Kolvar::EasyButton* btnClone = nullptr;   // inserts a copy of the current level after it
    Kolvar::EasyButton* btnAdd = nullptr;     // inserts a new level after the current one
    Kolvar::EasyButton* btnDelete = nullptr;  // deletes the current level

    // Binds the panel's buttons.
    void OnStart() override;
    // Shows or hides the panel and sets its label to the number of levels.
    void OnClickShow();
    // Shows the level whose number is in ebLevel, collecting first; a text that is not a
    // whole number from 1 to the number of levels is ignored.
    void OnClickGo();
    // Inserts a copy of the current level, as the screen shows it, after it and shows the
    // copy; the level number field shows the copy's number.
    void OnClickClone();
    // Inserts a new level after the current one and shows it, collecting first.
    void OnClickAdd();
    // Removes the current level, unless it is the only one, and shows the level now at its
    // place (or the new last one) without collecting.
    void OnClickDelete();

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void ShowCount();
    void Bind(Kolvar::EasyButton* button, const char* command, std::function<void()> act);
};

}  // namespace WorldEditor
