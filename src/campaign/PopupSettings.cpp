/*
 * Lets the player change the settings and reset the progress. Each toggle changes the record or
 * the progress in memory, then redraws the captions, then saves, so a failed write still leaves
 * the new setting in force. The music and sound toggles do not call ManagerAudio: AudioSwitches
 * reads the record every frame and carries the change over.
 */
#include "campaign/PopupSettings.h"

#include "campaign/CampaignFlow.h"
#include "campaign/CampaignProgress.h"
#include "data/IDs.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "services/audio/ManagerAudio.h"
#include "services/events/ManagerEvent.h"
#include "services/popups/PopupMessage.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"

namespace Kolvar {

namespace {

std::string Switch(int labelId, bool on) {
    return ManagerLanguage::Get(labelId) + ": " +
           ManagerLanguage::Get(on ? IDs::LANG_ID_ON : IDs::LANG_ID_OFF);
}

// Saves the record and the progress (each under its tutorial gate); a failure is logged and the
// game goes on.
void SaveSettings() {
    // One try covers both writes, the record's first; an IoError is caught here, so a toggle never
    // passes it on to the button.
    try {
        ManagerStorage::SaveGame();
        CampaignProgress::Save();
    } catch (const Platform::IoError& e) {
        Platform::Log::Error("The settings could not be saved", e.what());
    }
}

}  // namespace

void PopupSettings::Init() {
    Popup::Init();
    // A later Init skips the wiring and only refreshes the captions.
    if (!wired_) {
        wired_ = true;
        if (btnLanguage) btnLanguage->OnClick([this] { ToggleLanguage(); });
        if (btnMusic) btnMusic->OnClick([this] { ToggleMusic(); });
        if (btnSound) btnSound->OnClick([this] { ToggleSound(); });
        if (btnFree) btnFree->OnClick([this] { ToggleFreeSpawning(); });
        if (btnReset) btnReset->OnClick([this] { AskReset(); });
    }
    Refresh();
}

void PopupSettings::Refresh() {
    const SaveData& record = SaveData::Instance();
    // A language's own name reads the same in every language.
    if (btnLanguage)
        btnLanguage->SetText(ManagerLanguage::Get(IDs::LANG_ID_LANGUAGE) + ": " +
                             (record.language == "vi" ? "Tiếng Việt" : "English"));
    if (btnMusic) btnMusic->SetText(Switch(IDs::LANG_ID_MUSIC, record.music));
    if (btnSound) btnSound->SetText(Switch(IDs::LANG_ID_SOUND, record.sound));
    if (btnFree)
        btnFree->SetText(
            Switch(IDs::LANG_ID_FREE_SPAWNING, CampaignProgress::Instance().freeSpawning));
    if (btnReset) btnReset->SetText(ManagerLanguage::Get(IDs::LANG_ID_RESET_PROGRESS));
}

void PopupSettings::ToggleLanguage() {
    SaveData& record = SaveData::Instance();
    // The record changes before the event is raised, so a listener that reads it finds the new
    // language.
    record.language = record.language == "vi" ? "en" : "vi";
    ManagerEvent::RaiseEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE);
    Refresh();
    SaveSettings();
}

void PopupSettings::ToggleMusic() {
    SaveData::Instance().music = !SaveData::Instance().music;
    Refresh();
    SaveSettings();
}

void PopupSettings::ToggleSound() {
    SaveData::Instance().sound = !SaveData::Instance().sound;
    Refresh();
    SaveSettings();
}

void PopupSettings::ToggleFreeSpawning() {
    // This switch lives in the campaign progress, not in the player record; SaveSettings covers
    // both.
    CampaignProgress::Instance().freeSpawning = !CampaignProgress::Instance().freeSpawning;
    Refresh();
    SaveSettings();
}

void PopupSettings::AskReset() {
    // The reset goes with the OK text and an empty action with the Cancel text. ResetProgress is
    // static and its lambda captures nothing, so it does not depend on this dialog still being
    // there.
    PopupMessage::Show(
        ManagerLanguage::Get(IDs::LANG_ID_RESET_CONFIRM),
        ManagerLanguage::Get(IDs::LANG_ID_RESET_PROGRESS), nullptr, [] { ResetProgress(); },
        ManagerLanguage::Get(IDs::LANG_ID_OK), [] {}, ManagerLanguage::Get(IDs::LANG_ID_CANCEL));
}

void PopupSettings::ResetProgress() {
    SaveData& record = SaveData::Instance();
    SaveData fresh;
    // The settings to keep are copied into the fresh record before it overwrites the live one;
    // each field not copied here falls back to its default, so a new setting that should survive a
    // reset needs its own line.
    fresh.language = record.language;
    fresh.sound = record.sound;
    fresh.music = record.music;
    // record is a reference, so this replaces the contents of the shared instance itself.
    record = fresh;
    try {
        // Memory is already reset at this point. If a write fails, the error is logged and the
        // home screen opens all the same.
        ManagerStorage::ClearGame();
        CampaignProgress::Clear();
    } catch (const Platform::IoError& e) {
        Platform::Log::Error("The progress could not be reset on disk", e.what());
    }
    Campaign::Open(Campaign::HOME_SCENE);
}

void PopupSettings::VisitReferences(Platform::ReferenceVisitor& visit) {
    Popup::VisitReferences(visit);
    visit(btnLanguage);
    visit(btnMusic);
    visit(btnSound);
    visit(btnFree);
    visit(btnReset);
}

void AudioSwitches::OnLateUpdate() {
    // Without an audio manager there is nothing to switch, and the frame is skipped.
    if (!ManagerAudio::Instance) return;
    const SaveData& record = SaveData::Instance();
    // Both states are set every frame, not only the muted one, so switching back on needs no extra
    // call.
    record.music ? ManagerAudio::UnMuteMusic() : ManagerAudio::MuteMusic();
    record.sound ? ManagerAudio::UnMuteSound() : ManagerAudio::MuteSound();
}

}  // namespace Kolvar
