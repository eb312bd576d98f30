#include "campaign/BattlePause.h"

#include "battle/LogicGame.h"
#include "campaign/CampaignProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/tutorial/ManagerTutorial.h"

namespace Kolvar {

bool BattlePause::TutorialOpen() {
    const ManagerTutorial* t = ManagerTutorial::Instance;
    return t && t->nNode && t->nNode->gameObject()->activeSelf();
}

void BattlePause::Pause() {
    // Nothing to pause once the battle is over: the banner has the screen.
    if (game && !game->PLAYING && game->frame > 0) return;
    paused = true;
    if (panel) panel->SetActive(true);
    // An open tutorial step steps aside for the panel (and the dialogs it opens) and comes back
    // on Resume, its clock still stopped.
    if (TutorialOpen()) {
        ManagerTutorial::Instance->nNode->gameObject()->SetActive(false);
        tutorialAside_ = true;
    }
}

void BattlePause::Resume() {
    paused = false;
    if (panel) panel->SetActive(false);
    if (tutorialAside_ && ManagerTutorial::Instance && ManagerTutorial::Instance->nNode)
        ManagerTutorial::Instance->nNode->gameObject()->SetActive(true);
    tutorialAside_ = false;
}

void BattlePause::ToggleSpeed() {
    speed = speed > 1 ? 1.0f : 2.0f;
    CampaignProgress& progress = CampaignProgress::Instance();
    progress.battleSpeed = speed;
    try {
        CampaignProgress::Save();
    } catch (const Platform::IoError& e) {
        // The speed still applies to this battle; the next start plays at the kept one.
        Platform::Log::Warning("the battle speed could not be kept", e.what());
    }
}

void BattlePause::OnStart() {
    // Pause may have run before this, so the panel follows the flag.
    if (panel) panel->SetActive(paused);
}

void BattlePause::OnUpdate() {
    if (Platform::Engine* engine = Platform::Engine::Current()) {
        if (engine->KeyPressed(Platform::kKeyEscape) || engine->KeyPressed(Platform::kKeyP))
            paused ? Resume() : Pause();
    }
    if (!TutorialOpen()) ManagerGame::TIME_SCALE = paused ? 0.0f : speed;
}

void BattlePause::OnDestroy() {
    // TIME_SCALE is static and outlives this component; leaving while paused would otherwise hand
    // on 0.
    ManagerGame::TIME_SCALE = 1;
}

void BattlePause::OnApplicationPause(bool pausing) {
    if (pausing) Pause();
}

void BattlePause::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
    visit(panel);
}

}  // namespace Kolvar
