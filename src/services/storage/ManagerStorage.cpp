#include "services/storage/ManagerStorage.h"

#include <cerrno>
#include <filesystem>

#include "data/IDs.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "services/texts/ManagerLanguage.h"
#include "util/EzText.h"

namespace Kolvar {

using Platform::Files;
using Platform::IoError;

namespace {

// Saving waits until the tutorial reaches this step.
constexpr int kFirstSavedStep = 6;
// The largest save file read (a player record is a few hundred bytes).
constexpr size_t kMaxSaveBytes = size_t{1} << 20;
// Beside the save file while its last save failed: the reason, for the next start.
constexpr const char* kFailureNote = ".not-saved";
// What is read of that note, and the characters of it shown.
constexpr size_t kMaxNoteBytes = 4096;
constexpr int kMaxNoteShown = 300;
constexpr const char* kLeftAsItIs =
    "\nThe file is left as it is and nothing is saved over it until it can be opened";
}  // namespace

// --- The save file ---

std::string ManagerStorage::SavePath() {
    return Files::PersistentDataPath() + path;
}

SaveData ManagerStorage::LoadGame() {
    // 1-2. The full path; no file is a first start.
    const std::string file = SavePath();
    if (!Files::Exists(file)) return SaveData();
    // 3. One record from the start of the file; what follows its end is ignored.
    std::string why;
    try {
        const std::string bytes = Files::ReadAll(file, kMaxSaveBytes, "a save file");
        return SaveData::FromObject(Platform::NrbfReader::ReadAs(bytes, SaveData::kClassName));
    } catch (const Platform::NrbfError& e) {
        why = e.what();
    } catch (const IoError& e) {
        // A file this process may not open is not damaged: it stays as it is (and is not saved
        // over, see Write), and the game goes on from a new record.
        if (e.error() == EACCES || e.error() == EPERM)
            return LeftAlone(file, "cannot be opened", e.what());
        why = e.what();
    }
    // An unreadable file would fail every later load and save: it is kept aside, never
    // deleted, and the game goes on from a new record. Where it cannot be moved (a read-only
    // folder, another process that moved it first, the name taken) it is left where it is.
    std::string kept;
    try {
        kept = Files::KeepAside(file, "unreadable");
    } catch (const IoError& e) {
        return LeftAlone(file, "could not be read and could not be kept aside",
                         why + "\n" + e.what());
    }
    Platform::Log::Error(
        "The save file " + file + " could not be read; the game starts from a new record",
        why + "\nThe file was kept as " + kept);
    return SaveData();
}

SaveData ManagerStorage::LeftAlone(const std::string& file, const std::string& what,
                                   const std::string& why) {
    Platform::Log::Error(
        "The save file " + file + " " + what + "; the game starts from a new record",
        why + kLeftAsItIs);
    SaveData record;
    record.saveRefused = "the save file " + what;
    return record;
}

bool ManagerStorage::CanSave() {
    return SaveData::Instance().saveRefused.empty();
}

void ManagerStorage::SaveGame() {
    // 1. The record, loaded first if it was never used.
    SaveData& record = SaveData::Instance();
    // 2. The tutorial gate.
    if (record.stepTuT < kFirstSavedStep) return;
    // 3. Stamped with the present local time.
    record.lastOnline = SaveData::NowForSave();
    // 4-5. Written whole.
    Write(record);
}

void ManagerStorage::ClearGame() {
    SaveData cleared;
    // A file this run leaves alone is not cleared either.
    cleared.saveRefused = SaveData::Instance().saveRefused;
    Write(cleared);
}

void ManagerStorage::Write(const SaveData& record) {
    const std::string file = SavePath();
    std::string bytes;
    try {
        bytes = Platform::NrbfWriter::Write(record.ToObject());
    } catch (const std::invalid_argument& e) {
        throw IoError("cannot write " + file + ": " + e.what());
    }
    try {
        // Progress in a file this process may not open is kept, not replaced by a new record.
        if (Files::Exists(file) && !Files::Readable(file))
            throw IoError("cannot write " + file +
                              ": the save file cannot be opened (Permission denied)" + kLeftAsItIs,
                          EACCES);
        if (!record.saveRefused.empty())
            throw IoError("cannot write " + file + ": " + record.saveRefused + kLeftAsItIs);
        // A temporary file renamed over the old one: never a torn or half-old file.
        Files::WriteAllAtomic(file, bytes);
    } catch (const IoError& e) {
        // Told to the player at the next start: a save that fails as the game quits is seen
        // by nobody now.
        NoteFailure(e.what());
        throw;
    }
    std::error_code ec;
    std::filesystem::remove(file + kFailureNote, ec);
}

void ManagerStorage::NoteFailure(const std::string& why) {
    try {
        Files::WriteAllAtomic(SavePath() + kFailureNote, why);
    } catch (const IoError& e) {
        // Written here and only here: the failure itself is reported by the caller.
        Platform::Log::Warning("The failed save cannot be noted for the next start", e.what());
    }
}

std::optional<std::string> ManagerStorage::TakeSaveNote() {
    const std::string note = SavePath() + kFailureNote;
    if (!Files::Exists(note)) return std::nullopt;
    // Only its start is read and shown: a note of any length neither holds up the start nor
    // fills the screen.
    std::string why;
    try {
        why = Files::ReadHead(note, kMaxNoteBytes, "a note of a failed save");
    } catch (const IoError& e) {
        why = e.what();
    }
    std::error_code ec;
    std::filesystem::remove(note, ec);
    return ManagerLanguage::Get(IDs::LANG_ID_NOT_SAVED_LAST_TIME) + " " +
           EzText::StringShorten(why, kMaxNoteShown);
}

// --- Text resources ---

std::string ManagerStorage::LoadFile(const std::string& pPath) {
    // The loaded resource is a local: it is released as soon as its text is taken.
    std::optional<std::string> loaded = Platform::Resources::LoadText(pPath);
    if (!loaded) return "";
    std::string text = std::move(*loaded);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace Kolvar
