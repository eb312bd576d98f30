#pragma once
// ManagerStorage: the game's storage: the save file of the player record (SaveData) in the
// persistent data folder, and text resources by resource path.
//
// The save file is written whole to a temporary file and renamed over the old one, so a save
// that is interrupted leaves the old file or the new one. A save file that cannot be read or
// recognised is moved aside (kept beside it with ".unreadable-" and the time in its name), the
// error is logged with its path, and the game goes on from a new record; one that cannot be
// moved aside stays untouched and the run saves nothing over it.

#include <optional>
#include <string>

#include "services/storage/SaveData.h"

namespace Kolvar {

class ManagerStorage {
  public:
    // The save file's name after the persistent data folder (it begins with its own "/").
    static inline std::string path = "/Save1.dat";

    // --- The save file ---
    // The save file's full path: the persistent data folder followed by path.
    static std::string SavePath();
    // The record in the save file; a new record when there is no file. Never throws: an
    // unreadable file is moved aside with one logged error and a new record comes back. A file
    // that cannot be moved aside, or that this process may not open, is left as it is, also
    // with one logged error: the new record then says why (saveRefused) and no save of this
    // run writes over that file.
    static SaveData LoadGame();
    // False when this run saves nothing (SaveData::saveRefused): the player is to be told.
    static bool CanSave();
    // Writes SaveData::Instance() to the save file, stamping lastOnline with the present local
    // time; does nothing while the record's stepTuT is below 6 (the tutorial is not done).
    // Throws Platform::IoError when the file cannot be written (the old file stays whole) or is
    // left alone by this run.
    static void SaveGame();
    // Writes a new default record to the save file, whatever the tutorial step; the record in
    // memory stays as it is. Throws Platform::IoError like SaveGame.
    static void ClearGame();
    // What the player is to be told at the start when the last save failed: "Your progress
    // could not be saved last time: " and the reason. The note of it is removed (a good save
    // removes it too); nothing when there is none.
    static std::optional<std::string> TakeSaveNote();

    // --- Text resources ---
    // The text of the resource at pPath, a path inside the resources without extension
    // ("Datas/Unit"); the empty text when there is no such resource. A leading UTF-8 byte-order
    // mark is not part of the text. A resource that exists but cannot be read throws
    // Platform::IoError.
    static std::string LoadFile(const std::string& pPath);

  private:
    static void Write(const SaveData& record);
    // A new record that saves nothing over file, with the one logged error.
    static SaveData LeftAlone(const std::string& file, const std::string& what,
                              const std::string& why);
    static void NoteFailure(const std::string& why);
};

}  // namespace Kolvar
