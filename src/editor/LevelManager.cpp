#include "editor/LevelManager.h"
#include "editor/EditorTexts.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "editor/EditorCommand.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

void LevelManager::Bind(Kolvar::EasyButton* button, const char* command,
                        std::function<void()> act) {
    // A command that changed the levels is a step of the editor's history.
    if (button)
        button->OnClick(EditorCommand(command, [this, command, act = std::move(act)] {
            act();
            if (world) world->Commit(command);
        }));
}

void LevelManager::OnStart() {
    Bind(btnBack, "the level list", [this] { OnClickShow(); });
    Bind(btnGo, "going to a level", [this] { OnClickGo(); });
    Bind(btnClone, "cloning the level", [this] { OnClickClone(); });
    Bind(btnAdd, "adding a level", [this] { OnClickAdd(); });
    Bind(btnDelete, "deleting the level", [this] { OnClickDelete(); });
}

void LevelManager::ShowCount() {
    if (txtLevel && world)
        txtLevel->text = EditorText(kTextLevelCount, {std::to_string(world->listLevel.size())});
}

void LevelManager::OnClickShow() {
    gameObject()->SetActive(!gameObject()->activeSelf());
    ShowCount();
}

void LevelManager::OnClickGo() {
    if (!world || !ebLevel) return;
    const Kolvar::ParseResult<int32_t> n = Kolvar::NumberFormat::ParseInt32(ebLevel->text);
    if (!n.ok()) return;
    if (n.value < 1 || n.value > static_cast<int>(world->listLevel.size())) return;
    world->LoadLevel(n.value - 1, true);
}

void LevelManager::OnClickAdd() {
    // An editor whose start failed has no level to insert after.
    if (!world || world->listLevel.empty()) return;
    // 1. The new level after the current one; the clipboard follows the levels it moves.
    const int at = world->currentLevel + 1;
    world->waveCopied.LevelInserting(at);
    world->listLevel.insert(world->listLevel.begin() + at, Level{});
    // 2, 3. The labels.
    const std::string count = std::to_string(world->listLevel.size());
    if (ebLevel) ebLevel->SetText(count);
    ShowCount();
    // 4. Shown, after the wave on screen is collected into the level that was current.
    world->LoadLevel(at, true);
}

void LevelManager::OnClickClone() {
    if (!world || world->listLevel.empty()) return;
    // The copy holds the level as the screen shows it: the wave on screen collected and the
    // enemy health field read (a text that is not a number stops the clone, named).
    std::optional<EditorState> shown = world->State();
    if (!shown) {
        world->SaveWave();  // names the time text that is not a number
        throw std::invalid_argument("The enemy health \"" +
                                    (world->ebEnemyHP ? world->ebEnemyHP->text : "") +
                                    "\" of level " + std::to_string(world->currentLevel + 1) +
                                    " is not a whole number; the level was not cloned");
    }
    Level copy = shown->levels.at(world->currentLevel);
    world->SaveWave();
    const int at = world->currentLevel + 1;
    world->waveCopied.LevelInserting(at);
    world->listLevel.insert(world->listLevel.begin() + at, std::move(copy));
    if (ebLevel) ebLevel->SetText(std::to_string(at + 1));
    ShowCount();
    world->LoadLevel(at, false);
}

void LevelManager::OnClickDelete() {
    // 1. The last level stays.
    if (!world || world->listLevel.size() < 2) return;
    // 2. Its widgets are discarded, not collected.
    const int at = world->currentLevel;
    world->waveCopied.LevelRemoving(world->listLevel, at);
    world->listLevel.erase(world->listLevel.begin() + at);
    // 3. The removed level was the last one: the new last one.
    if (world->currentLevel >= static_cast<int>(world->listLevel.size())) --world->currentLevel;
    // 4, 5.
    ShowCount();
    world->LoadLevel(world->currentLevel, false);
}

void LevelManager::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(world);
    visit(btnBack);
    visit(txtLevel);
    visit(ebLevel);
    visit(btnGo);
    visit(btnClone);
    visit(btnAdd);
    visit(btnDelete);
}

}  // namespace WorldEditor
