#include "editor/LevelFilePrompts.h"

#include "data/IDs.h"
#include "editor/EditorCommand.h"
#include "services/popups/PopupMessage.h"
#include "services/texts/ManagerLanguage.h"

namespace WorldEditor {

using Kolvar::IDs;
using Kolvar::ManagerLanguage;

void ShowDataFolderNotWritable(const std::string& why) {
    Kolvar::PopupMessage::Show(
        ManagerLanguage::Get(IDs::LANG_ID_DATA_FOLDER_NOT_WRITABLE) + "\n" + why,
        ManagerLanguage::Get(IDs::LANG_ID_LEVEL_FILE), nullptr, nullptr, "OK", nullptr, "");
}

void ShowKeptAside(const std::string& kept) {
    Kolvar::PopupMessage::Show(
        ManagerLanguage::Get(IDs::LANG_ID_UNREADABLE_KEPT_ASIDE) + "\n" + kept,
        ManagerLanguage::Get(IDs::LANG_ID_LEVEL_FILE), nullptr, nullptr, "OK", nullptr, "");
}

void AskChangedOnDisk(const std::string& path, std::function<void()> overwrite,
                      std::function<void()> reload) {
    // The second button's action runs, then the dialog closes.
    Kolvar::PopupMessage* dialog =
        Kolvar::PopupMessage::Show(ManagerLanguage::Get(IDs::LANG_ID_CHANGED_ON_DISK) + "\n" + path,
                                   ManagerLanguage::Get(IDs::LANG_ID_LEVEL_FILE), nullptr, nullptr,
                                   ManagerLanguage::Get(IDs::LANG_ID_OVERWRITE),
                                   EditorCommand("reloading the level file", std::move(reload)),
                                   ManagerLanguage::Get(IDs::LANG_ID_RELOAD));
    // The first button's dialog stays open unless the action closes it; it closes first, as
    // saving may show a dialog of its own.
    dialog->actOK = EditorCommand("saving", [dialog, overwrite = std::move(overwrite)] {
        dialog->Hide();
        overwrite();
    });
}

}  // namespace WorldEditor
