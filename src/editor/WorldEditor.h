#pragma once
// WorldEditor: the level editor's main component. It holds the whole level list, shows one
// wave of one level at a time as placed widgets (ObjectPrefab), and offers the wave commands
// (previous, next, add, delete, copy, paste), the enemy health field, adding units from the
// palette, saving the level file and a test battle of the level and wave on screen. The widgets
// are the working copy of the wave on screen; they are collected back into the wave's record
// (SaveWave) before another wave or level is shown and when the file is saved.
//
// Sections: fields, start, showing and collecting, wave commands, adding, saving and testing.

#include <string>
#include <vector>

#include "data/Level.h"
#include "data/Object.h"
#include "data/Wave.h"
#include "editor/CopiedWave.h"
#include "editor/EditorLevelFile.h"
#include "editor/ObjectData.h"
#include "editor/ObjectPrefab.h"
#include "editor/ObjectSlot.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class LevelManager;

class WorldEditor : public Platform::ComponentBase<WorldEditor>,
                    public Platform::LiveInstance<WorldEditor, "WorldEditor"> {
  public:
    // --- Fields, in the editor's order (settings made with the screen, then state) ---
    std::string LOAD_PATH;                   // path of the level file
    std::vector<ObjectPrefab*> listPrefab;   // widget pool; element 0 is the template
    Kolvar::EasyButton* btnLevel = nullptr;  // opens and closes the level list panel
    LevelManager* levelManager = nullptr;    // the level list panel
    std::vector<Level> listLevel;            // all levels being edited
    int currentLevel = 0;                    // zero-based index of the level on screen
    Platform::Text* txtLevel = nullptr;      // "LEVEL " and the one-based level number
    Kolvar::EasyButton* btnPrevWave = nullptr;
    Kolvar::EasyButton* btnNextWave = nullptr;
    Kolvar::EasyButton* btnDeleteWave = nullptr;
    Kolvar::EasyButton* btnCopyWave = nullptr;
    Kolvar::EasyButton* btnPasteWave = nullptr;
    Kolvar::EasyButton* btnAddWave = nullptr;
    Platform::InputField* ebEnemyHP = nullptr;  // the enemy health of the level on screen
    Platform::Text* txtWave = nullptr;          // "WAVE " and the one-based wave number
    int currentWave = 0;       // zero-based index of the wave on screen in the current level
    CopiedWave waveCopied;     // the clipboard: a reference to the wave last copied
    ObjectDataRef objectData;  // the palette
    Kolvar::EasyButton* btnAdd = nullptr;   // shows and hides the add panel
    Platform::GameObject* nAdd = nullptr;   // the add panel holding the palette slots
    Kolvar::EasyButton* btnBack = nullptr;  // shows and hides the add panel, like btnAdd
    std::vector<ObjectSlot*> objSlot;       // palette slot pool; element 0 is the template
    Kolvar::EasyButton* btnSave = nullptr;  // saves the level file
    Kolvar::EasyButton* btnTest = nullptr;  // starts a test battle
    Kolvar::EditorFileGuard fileGuard;      // the file as read or saved, for saving safely

    // The live editor, set when it is created and cleared when it is destroyed. Its path
    // outlives it in ManagerScene::EditorLoadPath, where the test battle reads it.

    // --- Start ---
    void OnCreate() override;
    // Reads the level file (a level without waves gets one empty wave, with a warning), sets up
    // the palette, binds the buttons and shows the first level, or the level and wave a test
    // battle was started from.
    void OnStart() override;
    void OnDestroy() override;

    // --- Showing and collecting ---
    // Shows level `level` from its first wave, collecting the wave on screen first when save.
    void LoadLevel(int level, bool save);
    // Collects the shown widgets, in pool order, into the current wave's record. Throws
    // std::invalid_argument naming the wave and entry whose time text is not a number; the
    // entries before it are then collected and the later ones are not.
    void SaveWave();
    // Shows wave `wave` of the current level, collecting the wave on screen first when save.
    void LoadWave(int wave, bool save);

    // --- Wave commands ---
    void OnClickPrevWave();    // the previous wave, if any
    void OnClickNextWave();    // the next wave, if any
    void OnClickDeleteWave();  // removes the wave on screen without collecting it
    void OnClickCopyWave();    // the clipboard refers to the wave on screen
    void OnClickPasteWave();   // the wave on screen gets copies of the copied wave's entries
    void OnClickAddWave();     // appends an empty wave and shows it

    // --- Adding ---
    // Shows or hides the add panel.
    void OnClickShowAdd();
    // Adds a widget for an enemy entry of this kind and id at the field's origin.
    void OnClickAdd(int id, int type);

    // --- Saving and testing ---
    // Collects the wave on screen, stores the enemy health field into the current level and
    // writes the whole file. Throws, leaving the file as it was, for a time or health text
    // that is not a number and for a path that cannot be written.
    void OnClickSave();
    // Starts a test battle of the level and wave on screen from the file as last saved.
    void OnClickTest();
    // Writes the levels through the file guard; says so when an unreadable file was kept aside.
    void SaveFile();
    // Reads the file again (dropping what was not saved) and shows the level on screen, or the
    // last one the file holds.
    void ReloadFile();

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // Start steps.
    void ReadLevels();
    void GiveEveryLevelAWave();
    void SetUpPalette();
    void BindWaveButtons();
    void ShowFirstLevel();
    void BindSaveAndTest();
    // Binds a button to a command whose failure is logged as an error (EditorCommand).
    void Bind(Kolvar::EasyButton* button, const char* command, void (WorldEditor::*act)());

    Level& CurrentLevel() { return listLevel.at(currentLevel); }
    Wave& CurrentWave() { return CurrentLevel().listWave.at(currentWave); }
    // The entry a shown widget stands for; `entry` is its one-based place in the wave.
    Object Collect(const ObjectPrefab& widget, int entry) const;
};

}  // namespace WorldEditor
