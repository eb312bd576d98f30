#include "services/ManagerStorage.h"

#include <ctime>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace Kolvar {

using Platform::Files;
using Platform::IoError;

namespace {

// Saving waits until the tutorial reaches this step.
constexpr int kFirstSavedStep = 6;
// The largest save file read (a player record is a few hundred bytes).
constexpr size_t kMaxSaveBytes = size_t{1} << 20;
// Files moved aside in the same second get "-2", "-3", ... up to this count.
constexpr int kMaxAsideNames = 1000;

// The present local time as 20240517-153012.
std::string TimeSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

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
        why = e.what();
    }
    // An unreadable file would fail every later load and save: it is kept aside, never
    // deleted, and the game goes on from a new record.
    const std::string kept = MoveAside(file);
    Platform::Log::Error(
        "The save file " + file + " could not be read; the game starts from a new record",
        why + "\nThe file was kept as " + kept);
    return SaveData();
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
    Write(SaveData());
}

void ManagerStorage::Write(const SaveData& record) {
    const std::string file = SavePath();
    std::string bytes;
    try {
        bytes = Platform::NrbfWriter::Write(record.ToObject());
    } catch (const std::invalid_argument& e) {
        throw IoError("cannot write " + file + ": " + e.what());
    }
    // A temporary file renamed over the old one: never a torn or half-old file.
    Files::WriteAllAtomic(file, bytes);
}

std::string ManagerStorage::MoveAside(const std::string& file) {
    const std::string base = file + ".unreadable-" + TimeSuffix();
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (Files::Exists(aside)) continue;
        try {
            Files::Move(file, aside);
        } catch (const IoError& e) {
            throw IoError("the save file " + file +
                          " cannot be read and could not be kept aside: " + e.what());
        }
        return aside;
    }
    throw IoError("the save file " + file + " cannot be read and could not be kept aside: " +
                  std::to_string(kMaxAsideNames) + " files named " + base + " exist already");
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
