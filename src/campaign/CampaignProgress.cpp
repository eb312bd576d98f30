#include "campaign/CampaignProgress.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

namespace {

// The first tutorial step after which the game saves (the save file's own gate).
constexpr int kFirstSavedStep = 6;
// A result is 1 to 3 stars.
constexpr int kMostStars = 3;

std::unique_ptr<CampaignProgress>& Held() {
    static std::unique_ptr<CampaignProgress> held;
    return held;
}

}  // namespace

std::string CampaignProgress::FilePath() {
    return Platform::Files::PersistentDataPath() + path;
}

CampaignProgress& CampaignProgress::Instance() {
    if (!Held()) Held() = std::make_unique<CampaignProgress>(Load());
    return *Held();
}

// Destroys the held object, so a reference taken earlier from Instance() must not be used
// afterwards.
void CampaignProgress::ForgetInstance() {
    Held().reset();
}

CampaignProgress CampaignProgress::Load() {
    const std::string file = FilePath();
    if (!Platform::Files::Exists(file)) return {};
    std::string why;
    try {
        CampaignProgress read = Platform::Json::FromText<CampaignProgress>(
            Platform::Files::ReadAll(file, size_t{1} << 20, "a progress file"));
        for (int& s : read.stars)
            s = std::clamp(s, 0, kMostStars);
        return read;
    } catch (const Platform::Json::Error& e) {
        why = e.what();
    } catch (const Platform::IoError& e) {
        why = e.what();
    }
    // Kept under a name of its own (the time, and a count within one second), so that a file
    // damaged again later does not replace the one kept before.
    try {
        why += "\nThe file was kept as " + Platform::Files::KeepAside(file, "unreadable");
    } catch (const Platform::IoError& e) {
        why += "\nIt could not be kept aside: " + std::string(e.what());
    }
    Platform::Log::Error(
        "The campaign progress " + file + " could not be read; the map starts from no stars", why);
    return {};
}

void CampaignProgress::Save() {
    // At step 5 this returns silently without writing; from step 6 on it writes.
    if (SaveData::Instance().stepTuT < kFirstSavedStep) return;
    Platform::Files::WriteAllAtomic(FilePath(), Platform::Json::ToText(Instance()));
}

void CampaignProgress::Clear() {
    // The held object is replaced before the write, so a failed write still leaves the new
    // progress in memory.
    Held() = std::make_unique<CampaignProgress>();
    Platform::Files::WriteAllAtomic(FilePath(), Platform::Json::ToText(*Held()));
}

int CampaignProgress::StarsOf(int level) const {
    if (level < 0 || level >= static_cast<int>(stars.size())) return 0;
    return stars[level];
}

void CampaignProgress::Record(int level, int newStars) {
    if (level < 0) return;
    // Levels skipped over get 0: recording level 4 with two entries stored grows the list to five.
    if (level >= static_cast<int>(stars.size())) stars.resize(level + 1, 0);
    stars[level] = std::max(stars[level], std::clamp(newStars, 0, kMostStars));
}

}  // namespace Kolvar
