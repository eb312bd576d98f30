#pragma once
// ChecksPanel: the level checks on screen. The inspector bar's checks button counts the
// findings that trouble the battle in the level list as the screen shows it (the same checks
// and the same count as `kolvar level check`; the layout's notes, cards lying on each other,
// are listed but not counted) and takes the colour of the worst: an error, a warning, or
// nothing. It opens the panel, which lists the findings grouped by kind, errors first, each
// group under a heading naming its severity and how many it holds; a filter shows one severity
// only, and a longer list scrolls (the wheel or a drag over it). A tap on a finding shows its
// level and wave and selects its card. A time or health text that is not a number is marked in
// its own field.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "editor/LevelChecks.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

// On the panel: turns a wheel or a drag over it into rows to scroll by.
class ScrollRelay : public Platform::ComponentBase<ScrollRelay> {
  public:
    float rowHeight = 40;
    std::function<void(int rows)> onScroll;  // positive: further down the list

    unsigned PointerEvents() const override {
        return Platform::kPointerBeginDrag | Platform::kPointerDrag | Platform::kPointerScroll;
    }
    void OnBeginDrag(const Platform::PointerEvent&) override { dragged_ = 0; }
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnScroll(const Platform::PointerEvent& e) override;

  private:
    float dragged_ = 0;
};

class ChecksPanel : public Platform::ComponentBase<ChecksPanel> {
  public:
    // --- Settings (with the screen) ---
    EditorSelection* selection = nullptr;
    Kolvar::EasyButton* btnChecks = nullptr;  // counts the findings; opens and closes the panel
    std::vector<Kolvar::EasyButton*> rows;    // row pool; element 0 is the template
    Platform::Text* txtNone = nullptr;        // shown when there is nothing to report
    Platform::Text* txtSummary = nullptr;     // "0 errors, 2 warnings, 185 notes"
    Platform::GameObject* nPanel = nullptr;   // the panel (this component stays active)
    // The filter's buttons: every finding, errors, warnings, notes.
    Kolvar::EasyButton* btnAll = nullptr;
    Kolvar::EasyButton* btnErrors = nullptr;
    Kolvar::EasyButton* btnWarnings = nullptr;
    Kolvar::EasyButton* btnNotes = nullptr;
    float rowHeight = 40;
    int maxRows = 10;
    Platform::Color badField = Platform::Color::Hex(0xfca5a5);  // a field whose text is wrong
    Platform::Color goodField = Platform::Color::White();
    Platform::Color errorColor = Platform::Color::Hex(0x991b1b);
    Platform::Color warningColor = Platform::Color::Hex(0xa16207);
    Platform::Color noteColor = Platform::Color::Hex(0x334155);
    Platform::Color plainColor = Platform::Color::Hex(0x334155);  // the button without findings
    Platform::Color filterOnColor = Platform::Color::Hex(0x2563eb);

    // The findings last worked out, in level, wave and entry order.
    const std::vector<LevelFinding>& Findings() const { return findings_; }
    // How many findings trouble the battle (errors and warnings): the button's count.
    int Counted() const;
    // The rows the panel lists, headings included, under the filter.
    struct Line {
        bool heading = false;
        std::string text;
        Severity severity = Severity::Note;
        LevelFinding finding;  // a finding's row
    };
    std::vector<Line> Lines() const;
    // Only findings of this severity; nothing: all of them.
    void Filter(std::optional<Severity> only);
    // The first row in view; moves by rows, kept within the list.
    int firstRow() const { return first_; }
    void ScrollBy(int rows);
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
    void ShowButton();
    void ShowFindings();
    std::vector<LevelFinding> findings_;
    std::vector<Level> checked_;
    std::optional<Severity> only_;
    int first_ = 0;
    bool firstCheck_ = true;
};

}  // namespace WorldEditor
