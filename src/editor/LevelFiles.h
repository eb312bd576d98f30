#pragma once
// LevelFiles: the "Levels" dialog of the editor, to open another level file. It names the file
// being edited, takes a path typed in its field, and lists the files opened lately (kept in the
// data folder, newest first, so that they are offered again at the next start). Opening asks
// first about unsaved edits, as leaving does. In the browser the paths are those of the page's
// own storage.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class LevelFiles : public Platform::ComponentBase<LevelFiles> {
  public:
    // --- Settings (with the screen) ---
    Kolvar::EasyButton* btnShow = nullptr;   // opens and closes the dialog
    Platform::GameObject* nPanel = nullptr;  // the dialog
    Platform::Text* txtCurrent = nullptr;    // the file being edited
    Platform::InputField* ebPath = nullptr;  // a path to open
    Kolvar::EasyButton* btnOpen = nullptr;   // opens ebPath
    std::vector<Kolvar::EasyButton*> rows;   // the recent files' rows; element 0 the template
    float rowHeight = 56;
    static constexpr size_t kRecentKept = 6;
    // Opens a file (the session asks about unsaved edits first); set with the screen.
    std::function<void(const std::string& path)> open;
    // The file being edited; set with the screen.
    std::function<std::string()> current;

    // The recent files as kept in the data folder, newest first (paths that no longer exist
    // are left out).
    static std::vector<std::string> Recent();
    // Puts a path first in the recent files.
    static void Remember(const std::string& path);
    // Where the list is kept.
    static std::string RecentPath();

    void Toggle();
    void OnStart() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Show();
};

}  // namespace WorldEditor
