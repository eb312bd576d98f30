/*
 * Runs the guided steps as a loop between this component and ManagerTutorial. ShowStep opens a
 * step and hands over Closed as its callback; Closed then opens the step stepTuT names or, once
 * none are left, goes to Finish, which hides the controls and saves. The record's stepTuT is the
 * one step position: it is read afresh for each step, and showing_ keeps Next and Skip without
 * effect while no step is open.
 */
#include "campaign/FirstBattleTutorial.h"

#include "data/IDs.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"
#include "services/texts/ManagerLanguage.h"
#include "services/tutorial/ManagerTutorial.h"
#include "ui/EasyButton.h"

namespace Kolvar {

bool FirstBattleTutorial::Pending() {
    return SaveData::Instance().stepTuT < kSteps;
}

void FirstBattleTutorial::OnStart() {
    // The buttons are wired even when the tutorial does not run; showing_ is still false then, so
    // a click does nothing.
    if (btnNext) btnNext->OnClick([this] { Next(); });
    if (btnSkip) btnSkip->OnClick([this] { Skip(); });
    if (!on || !Pending() || !ManagerTutorial::Instance) {
        if (controls) controls->SetActive(false);
        return;
    }
    // ShowStep later orders the controls among this node's children, so the move has to come
    // before the first step.
    if (controls) controls->SetParent(ManagerTutorial::Live().nNode->gameObject(), false);
    ShowStep(SaveData::Instance().stepTuT);
}

void FirstBattleTutorial::ShowStep(int step) {
    // A step beyond the list or with a null entry uses the first target: with 3 targets, step 5
    // points at targets[0]. If that is null too, or the list is empty, the tutorial finishes.
    Platform::GameObject* target = step < static_cast<int>(targets.size()) && targets[step]
                                       ? targets[step]
                                   : targets.empty() ? nullptr
                                                     : targets.front();
    if (!target) {
        Finish();
        return;
    }
    // Set before ShowTuT, so that Closed finds the open step's state whenever the callback comes.
    showing_ = true;
    shown_ = target;
    target->SetActive(true);
    if (controls) controls->SetActive(true);
    ManagerTutorial::Live().ShowTuT(
        step, target, Wrap(ManagerLanguage::Get(IDs::LANG_ID_TUT_1 + step), lineLength),
        [this] { Closed(); });
    // The controls draw above the lifted target's bubble.
    if (controls) controls->SetSiblingIndex(controls->parent()->ChildCount() - 1);
}

void FirstBattleTutorial::Next() {
    if (!showing_) return;
    ManagerTutorial::Live().Hide(SaveData::Instance().stepTuT);
}

void FirstBattleTutorial::Skip() {
    if (!showing_) return;
    // Has to come before Hide: Closed must find Pending() false, or it would open another step
    // instead of finishing.
    SaveData::Instance().stepTuT = kSteps;
    ManagerTutorial::Live().Hide();
}

void FirstBattleTutorial::Closed() {
    showing_ = false;
    // Only a target listed in marks is hidden again; an ordinary target stays active after its
    // step.
    for (Platform::GameObject* mark : marks)
        if (mark == shown_) mark->SetActive(false);
    shown_ = nullptr;
    if (Pending())
        ShowStep(SaveData::Instance().stepTuT);
    else
        Finish();
}

void FirstBattleTutorial::Finish() {
    // ShowStep can come here with steps left when it has no target; the rest then count as done,
    // and Pending() stays false.
    if (SaveData::Instance().stepTuT < kSteps) SaveData::Instance().stepTuT = kSteps;
    if (controls) controls->SetActive(false);
    try {
        ManagerStorage::SaveGame();
    } catch (const Platform::IoError& e) {
        Platform::Log::Error("The game could not be saved after the tutorial", e.what());
    }
}

std::string FirstBattleTutorial::Wrap(const std::string& text, int length) {
    // Characters are counted as UTF-8 code points, so Vietnamese lines break like English ones.
    auto count = [](const std::string& s) {
        int n = 0;
        // A UTF-8 continuation byte has the top bits 10 and is not counted, so a letter stored in
        // three bytes counts as one.
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining space: at length 10, a line of 8 and a word of 3 give 12, so the
        // word starts a new line. An empty line takes a word of any length, which avoids a blank
        // line before a long one.
        if (!line.empty() && count(line) + 1 + count(word) > length) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        // Line breaks in the text count as spaces, and a run of separators acts as one because
        // flushWord ignores an empty word.
        if (c == ' ' || c == '\n')
            flushWord();
        else
            word += c;
    }
    // No separator follows the last word, so it and the line it ends are flushed by hand.
    flushWord();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void FirstBattleTutorial::VisitReferences(Platform::ReferenceVisitor& visit) {
    for (Platform::GameObject*& t : targets)
        visit(t);
    for (Platform::GameObject*& m : marks)
        visit(m);
    visit(shown_);
    visit(controls);
    visit(btnNext);
    visit(btnSkip);
}

}  // namespace Kolvar
