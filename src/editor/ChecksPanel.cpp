/*
 * Runs the level checks on the edited levels and lists what they find. The update compares the
 * world's current levels with the copy last checked; only a difference, or the first state, runs
 * the checks again and redraws the button and the list. Filter and scrolling redraw from the
 * stored findings without checking anew. Lines turns the findings into headings and rows,
 * ShowFindings puts the visible stretch of them into pooled buttons, and a click on a finding
 * leads through Jump to its card. ScrollRelay feeds wheel and drag movement in as whole rows.
 */
#include "editor/ChecksPanel.h"

#include <algorithm>
#include <map>

#include "editor/EditorCommand.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/Ez.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

// ---- Scrolling --------------------------------------------------------------------------------

void ScrollRelay::OnDrag(const Platform::PointerEvent& e) {
    // A row height of zero would make the division below meaningless.
    if (rowHeight <= 0 || !onScroll) return;
    dragged_ += e.delta.y;
    const int by = static_cast<int>(dragged_ / rowHeight);
    // The part short of a full row is kept for the next event, so slow drags still add up. With
    // rows of 40, a drag of 30 scrolls nothing and keeps 30; another 30 makes 60, which scrolls
    // one row and keeps 20.
    dragged_ -= static_cast<float>(by) * rowHeight;
    if (by != 0) onScroll(by);
}

void ScrollRelay::OnScroll(const Platform::PointerEvent& e) {
    const int by = static_cast<int>(e.scroll);
    // The sign turns because onScroll counts downwards: a wheel value of 1 goes one row up.
    // Fractions are cut off, not saved up as they are for a drag.
    if (by != 0 && onScroll) onScroll(-by);
}

// ---- The panel --------------------------------------------------------------------------------

void ChecksPanel::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(btnChecks);
    visit(rows);
    visit(txtNone);
    visit(txtSummary);
    visit(nPanel);
    visit(btnAll);
    visit(btnErrors);
    visit(btnWarnings);
    visit(btnNotes);
}

void ChecksPanel::OnStart() {
    if (btnChecks) btnChecks->OnClick([this] { Toggle(); });
    auto filter = [this](Kolvar::EasyButton* b, std::optional<Severity> only) {
        if (b) b->OnClick([this, only] { Filter(only); });
    };
    filter(btnAll, std::nullopt);
    filter(btnErrors, Severity::Error);
    filter(btnWarnings, Severity::Warning);
    filter(btnNotes, Severity::Note);
    if (nPanel)
        if (auto* relay = nPanel->GetComponent<ScrollRelay>())
            relay->onScroll = [this](int by) { ScrollBy(by); };
}

void ChecksPanel::Toggle() {
    if (nPanel) nPanel->SetActive(!nPanel->activeSelf());
}

void ChecksPanel::Filter(std::optional<Severity> only) {
    only_ = only;
    // The old scroll position means nothing in a differently filtered list, so it starts at the
    // top.
    first_ = 0;
    ShowFindings();
}

void ChecksPanel::ScrollBy(int by) {
    const int count = static_cast<int>(Lines().size());
    // With 25 lines and 10 rows the first row stays within 0 to 15. The inner max keeps the upper
    // bound from going negative for a short list, as std::clamp needs bounds in order.
    first_ = std::clamp(first_ + by, 0, std::max(0, count - maxRows));
    ShowFindings();
}

void ChecksPanel::OnUpdate() {
    if (!selection || !selection->world) return;
    MarkFields();
    const std::optional<EditorState> state = selection->world->State();
    // Only the levels are compared, so showing another wave does not run the checks again. The
    // flag is needed because an empty level list would equal the initial checked_ and never be
    // checked.
    if (!state || (!firstCheck_ && state->levels == checked_)) return;
    firstCheck_ = false;
    checked_ = state->levels;
    findings_ = CheckLevels(checked_, CheckScope::BattleAndLayout);
    ShowButton();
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

int ChecksPanel::Counted() const {
    return static_cast<int>(std::count_if(findings_.begin(), findings_.end(), [](const auto& f) {
        return f.severity != Severity::Note;
    }));
}

// Two errors, one warning and five notes give a count of 3 in the error colour.
void ChecksPanel::ShowButton() {
    if (!btnChecks) return;
    btnChecks->SetText(EditorText(kTextChecks, {std::to_string(Counted())}));
    const auto has = [&](Severity s) {
        return std::any_of(findings_.begin(), findings_.end(),
                           [s](const LevelFinding& f) { return f.severity == s; });
    };
    if (btnChecks->img)
        btnChecks->img->color = has(Severity::Error)     ? errorColor
                                : has(Severity::Warning) ? warningColor
                                                         : plainColor;
}

std::vector<ChecksPanel::Line> ChecksPanel::Lines() const {
    // Groups of one kind in order of severity, then of first appearance.
    std::vector<std::pair<Severity, std::string>> kinds;
    // The map only gathers the findings of a group. Walking it would put the kinds of one severity
    // in alphabetical order, so kinds remembers the order in which they first appeared.
    std::map<std::pair<Severity, std::string>, std::vector<const LevelFinding*>> groups;
    for (const LevelFinding& f : findings_) {
        if (only_ && f.severity != *only_) continue;
        const auto key = std::pair{f.severity, f.kind};
        if (!groups.count(key)) kinds.push_back(key);
        groups[key].push_back(&f);
    }
    // The stable sort compares severity alone and so leaves that order intact within each
    // severity. It relies on the enum's values running from worst to mildest.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Line> lines;
    for (const auto& key : kinds) {
        const std::vector<const LevelFinding*>& group = groups[key];
        std::string heading = SeverityName(key.first);
        std::transform(heading.begin(), heading.end(), heading.begin(), ::toupper);
        lines.push_back({true,
                         heading + ": " + key.second + " (" + std::to_string(group.size()) + ")",
                         key.first,
                         {}});
        // The row gets its own copy of the finding, because findings_ is replaced at the next
        // check.
        for (const LevelFinding* f : group)
            lines.push_back({false, f->Where() + ": " + f->what, f->severity, *f});
    }
    return lines;
}

void ChecksPanel::ShowFindings() {
    const std::vector<Line> lines = Lines();
    if (txtNone) txtNone->gameObject()->SetActive(lines.empty());
    if (txtSummary) {
        // Indexed by the severity's value, which must therefore stay within 0 to 2. The counts
        // ignore the filter.
        int count[3] = {0, 0, 0};
        for (const LevelFinding& f : findings_)
            ++count[static_cast<int>(f.severity)];
        txtSummary->text = EditorText(
            kTextChecksSummary,
            {std::to_string(count[0]), std::to_string(count[1]), std::to_string(count[2])});
    }
    for (auto [b, s] : {std::pair{btnAll, std::optional<Severity>{}},
                        std::pair{btnErrors, std::optional<Severity>{Severity::Error}},
                        std::pair{btnWarnings, std::optional<Severity>{Severity::Warning}},
                        std::pair{btnNotes, std::optional<Severity>{Severity::Note}}})
        if (b && b->img) b->img->color = only_ == s ? filterOnColor : plainColor;
    if (rows.empty()) return;
    // The list may have shrunk since the last scroll: with 10 rows, a first row of 20 becomes 2
    // when only 12 lines remain.
    first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(lines.size()) - maxRows));
    Kolvar::Ez::Refresh(rows);
    const int count = std::min(static_cast<int>(lines.size()) - first_, maxRows);
    for (int i = 0; i < count; ++i) {
        const Line line = lines[first_ + i];
        Kolvar::EasyButton* row = Kolvar::Ez::GetClone(rows);
        // Rows run downwards from the template's parent origin: at a height of 40, the fourth sits
        // at -120.
        row->gameObject()->SetLocalPosition({0, -rowHeight * static_cast<float>(i), 0});
        row->SetText(line.text);
        if (row->img) {
            Platform::Color color = line.severity == Severity::Error     ? errorColor
                                    : line.severity == Severity::Warning ? warningColor
                                                                         : noteColor;
            color.a = line.heading ? 1.0f : 0.6f;
            row->img->color = color;
        }
        // A pooled button may still carry a finding's action from an earlier drawing, so a heading
        // has to clear it.
        if (line.heading)
            row->OnClick({});
        else
            row->OnClick(EditorCommand("showing a finding",
                                       [this, finding = line.finding] { Jump(finding); }));
    }
}

void ChecksPanel::Jump(const LevelFinding& f) {
    WorldEditor& world = *selection->world;
    // The finding comes from an earlier check, so its level is tested against the list as it is
    // now.
    if (f.level < 0 || f.level >= static_cast<int>(world.listLevel.size())) return;
    if (f.level != world.currentLevel) world.LoadLevel(f.level, true);
    // Compared after the level was loaded, against the wave that load left on screen. A negative
    // wave keeps that one.
    if (f.wave >= 0 && f.wave != world.currentWave) world.LoadWave(f.wave, true);
    world.Commit("showing a finding");
    // Read after the loads, since entry is a place among the cards of the wave now shown.
    const std::vector<ObjectPrefab*> shown = world.ShownWidgets();
    if (f.entry >= 0 && f.entry < static_cast<int>(shown.size())) selection->Select(shown[f.entry]);
}

}  // namespace WorldEditor
