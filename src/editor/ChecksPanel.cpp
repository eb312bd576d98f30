/*
 * Compares the editor's state with the levels last checked in each frame and, when they differ,
 * runs the checks again and rebuilds the rows from the pool. Field colours are set before that
 * comparison, because a text that is not a number has to be marked even while the levels stay the
 * same.
 */
#include "editor/ChecksPanel.h"

#include <algorithm>

#include "editor/EditorCommand.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/Ez.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

void ChecksPanel::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(btnChecks);
    visit(rows);
    visit(txtNone);
    visit(nPanel);
}

void ChecksPanel::OnStart() {
    if (btnChecks) btnChecks->OnClick([this] { Toggle(); });
}

void ChecksPanel::Toggle() {
    if (nPanel) nPanel->SetActive(!nPanel->activeSelf());
}

void ChecksPanel::OnUpdate() {
    if (!selection || !selection->world) return;
    MarkFields();
    const std::optional<EditorState> state = selection->world->State();
    // Without a state the previous findings stay. The first run is forced, since an empty level
    // list would equal the still empty checked_ and the button would not get its count.
    if (!state || (!first_ && state->levels == checked_)) return;
    first_ = false;
    checked_ = state->levels;
    findings_ = CheckLevels(checked_, CheckScope::BattleAndLayout);
    ShowFindings();
}

void ChecksPanel::MarkFields() {
    WorldEditor& world = *selection->world;
    auto mark = [&](Platform::InputField* field, bool ok) {
        if (field) field->background = ok ? goodField : badField;
    };
    for (const ObjectPrefab* w : world.ShownWidgets())
        for (Platform::InputField* field : {w->ebTimeAppear, w->ebTimeIdle})
            if (field) mark(field, NumberFormat::ParseFloat(field->text).ok());
    if (world.ebEnemyHP)
        mark(world.ebEnemyHP, NumberFormat::ParseInt32(world.ebEnemyHP->text).ok());
}

void ChecksPanel::ShowFindings() {
    if (btnChecks) btnChecks->SetText(EditorText(kTextChecks, {std::to_string(findings_.size())}));
    if (txtNone) txtNone->gameObject()->SetActive(findings_.empty());
    if (rows.empty()) return;
    Kolvar::Ez::Refresh(rows);
    // The button counts all findings but the rows stop at maxRows: 14 findings with the default 10
    // show ten rows.
    const int count = std::min(static_cast<int>(findings_.size()), maxRows);
    for (int i = 0; i < count; ++i) {
        // Copied because the click action keeps it after findings_ has been replaced.
        const LevelFinding finding = findings_[i];
        Kolvar::EasyButton* row = Kolvar::Ez::GetClone(rows);
        row->gameObject()->SetLocalPosition({0, -rowHeight * static_cast<float>(i), 0});
        row->SetText(finding.Where() + ": " + finding.what);
        row->OnClick(EditorCommand("showing a finding", [this, finding] { Jump(finding); }));
    }
}

void ChecksPanel::Jump(const LevelFinding& f) {
    WorldEditor& world = *selection->world;
    if (f.level < 0 || f.level >= static_cast<int>(world.listLevel.size())) return;
    if (f.level != world.currentLevel) world.LoadLevel(f.level, true);
    // A negative wave or entry leaves out its step.
    if (f.wave >= 0 && f.wave != world.currentWave) world.LoadWave(f.wave, true);
    world.Commit("showing a finding");
    // Asked for only after loading, since the entry is an index into the cards of the wave now on
    // screen.
    const std::vector<ObjectPrefab*> shown = world.ShownWidgets();
    if (f.entry >= 0 && f.entry < static_cast<int>(shown.size())) selection->Select(shown[f.entry]);
}

}  // namespace WorldEditor
