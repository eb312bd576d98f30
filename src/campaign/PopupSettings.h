#pragma once
// PopupSettings: the settings dialog on the popup layer, reachable from the home screen, the
// level map and the pause panel. Language (English or Vietnamese, switched at once: every label
// hears EVENT_CHANGE_LANGUAGE), music and sound (stored in the player record and applied to
// ManagerAudio by AudioSwitches), free spawning (the battle's own rule, taps cost nothing) and
// Reset progress, which asks first through the message dialog.

#include "services/popups/Popup.h"

namespace Platform {
class Text;
}

namespace Kolvar {

class PopupSettings : public Platform::ComponentBase<PopupSettings, Popup> {
  public:
    // --- Settings (with the screen) ---
    EasyButton* btnLanguage = nullptr;
    EasyButton* btnMusic = nullptr;
    EasyButton* btnSound = nullptr;
    EasyButton* btnFree = nullptr;
    EasyButton* btnReset = nullptr;

    PopupSettings() = default;
    PopupSettings(const PopupSettings& other) = default;

    // Wires the buttons once and shows the switches as they are.
    void Init() override;
    // Every button's caption from the record and the progress, in the current language.
    void Refresh();

    void ToggleLanguage();
    void ToggleMusic();
    void ToggleSound();
    void ToggleFreeSpawning();
    // Asks, then resets: the record and the progress become new (the language and the sound
    // switches stay), both files are written, and the home screen opens.
    void AskReset();
    static void ResetProgress();

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    bool wired_ = false;
};

// Applies the record's music and sound switches to ManagerAudio every frame, so that sources
// made later play muted too. One per screen, on its managers.
class AudioSwitches : public Platform::ComponentBase<AudioSwitches> {
  public:
    void OnLateUpdate() override;
};

}  // namespace Kolvar
