#pragma once
// ChecksPanel: the level checks on screen. The top bar's checks button counts the findings of
// the level list as the screen shows it (the same checks as `kolvar level check`, and cards
// lying on each other) and opens the panel, which lists them; a tap on a finding shows its
// level and wave and selects its card. A time or health text that is not a number is marked
// in its own field.

#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "editor/LevelChecks.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class ChecksPanel : public Platform::ComponentBase<ChecksPanel> {
  public:
    // --- Settings (with the screen) ---
    EditorSelection* selection = nullptr;
    Kolvar::EasyButton* btnChecks = nullptr;  // counts the findings; opens and closes the panel
    std::vector<Kolvar::EasyButton*> rows;    // row pool; element 0 is the template
    Platform::Text* txtNone = nullptr;        // shown when there is nothing to report
    Platform::GameObject* nPanel = nullptr;   // the panel (this component stays active)
    float rowHeight = 40;
    int maxRows = 10;
    Platform::Color badField = Platform::Color::Hex(0xfca5a5);  // a field whose text is wrong
    Platform::Color goodField = Platform::Color::White();

    // Shows the finding's level and wave (collecting the wave on screen first) and selects its
    // card.
    void Jump(const LevelFinding& finding);
    // Shows or hides the panel.
    void Toggle();

    void OnStart() override;
    // Marks wrong texts every frame; works the findings out again when the levels changed.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void MarkFields();
    void ShowFindings();
    std::vector<LevelFinding> findings_;
    std::vector<Level> checked_;
    bool first_ = true;
};

}  // namespace WorldEditor
