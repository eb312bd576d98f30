/*
 * Keeps the recently opened paths in a small text file, one per line, and offers them as rows in a
 * panel. Toggle and the open buttons lead to Show, which reads that file again each time, so the
 * rows follow what Remember last wrote. Opening itself is left to the open callback, and this
 * class does not call Remember on its own.
 */
#include "editor/LevelFiles.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "editor/EditorCommand.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "util/Ez.h"

namespace WorldEditor {

void LevelFiles::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(btnShow);
    visit(nPanel);
    visit(txtCurrent);
    visit(ebPath);
    visit(btnOpen);
    visit(rows);
}

std::string LevelFiles::RecentPath() {
    return (std::filesystem::path(Platform::Files::PersistentDataPath()) / "editor-recent.txt")
        .string();
}

std::vector<std::string> LevelFiles::Recent() {
    std::vector<std::string> recent;
    const std::string path = RecentPath();
    if (!Platform::Files::Exists(path)) return recent;
    std::istringstream lines(Platform::Files::ReadAll(path));
    // The error code overload keeps a path that cannot be examined from throwing; it is simply
    // left out.
    for (std::string line; std::getline(lines, line) && recent.size() < kRecentKept;) {
        std::error_code ec;
        if (!line.empty() && std::filesystem::is_regular_file(line, ec)) recent.push_back(line);
    }
    return recent;
}

void LevelFiles::Remember(const std::string& path) {
    std::vector<std::string> recent = Recent();
    // Removing the path before inserting it in front moves a known file up instead of listing it
    // twice.
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentKept) recent.resize(kRecentKept);
    std::string text;
    for (const std::string& p : recent)
        text += p + "\n";
    try {
        Platform::Files::WriteAllAtomic(RecentPath(), text);
    } catch (const std::exception& e) {
        // A failed write costs only the list, so it is logged and the caller carries on.
        Platform::Log::Warning("The editor's recent files cannot be kept", e.what());
    }
}

void LevelFiles::OnStart() {
    if (btnShow) btnShow->OnClick([this] { Toggle(); });
    if (btnOpen)
        btnOpen->OnClick(EditorCommand("opening a level file", [this] {
            if (!ebPath || ebPath->text.empty()) return;
            if (open) open(ebPath->text);
            Show();
        }));
    if (nPanel) nPanel->SetActive(false);
}

void LevelFiles::Toggle() {
    if (!nPanel) return;
    nPanel->SetActive(!nPanel->activeSelf());
    if (nPanel->activeSelf()) Show();
}

void LevelFiles::Show() {
    const std::string now = current ? current() : std::string();
    if (txtCurrent) txtCurrent->text = now;
    if (rows.empty()) return;
    Kolvar::Ez::Refresh(rows);
    int i = 0;
    for (const std::string& path : Recent()) {
        // Skipped before i advances, so the current file leaves no gap between the rows.
        if (path == now) continue;
        Kolvar::EasyButton* row = Kolvar::Ez::GetClone(rows);
        row->gameObject()->SetLocalPosition({0, -rowHeight * static_cast<float>(i++), 0});
        row->SetText(path);
        // The path is captured by value, since the click comes long after the loop's list is gone.
        row->OnClick(EditorCommand("opening a level file", [this, path] {
            if (open) open(path);
            Show();
        }));
    }
}

}  // namespace WorldEditor
