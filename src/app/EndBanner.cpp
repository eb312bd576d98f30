/*
 * Turns the end of a battle into a banner, driven by polling: each update looks at the battle's
 * PLAYING flag, and once it has been true and drops, a clock starts to run. When the clock passes
 * the delay, Show settles the outcome from the two cores and fills in texts, colours, buttons and
 * reward. The same clock then drives the fade and the panel's growth. Hide sets clock and parts
 * back, both at the start and when a battle begins under a shown banner.
 */
#include "app/EndBanner.h"

#include <algorithm>

#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/IDs.h"
#include "editor/ManagerScene.h"
#include "looks/BattleSounds.h"
#include "looks/RewardView.h"
#include "looks/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/texts/ManagerLanguage.h"
#include "ui/EasyButton.h"

namespace Kolvar {

void EndBanner::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
    visit(sounds);
    visit(layer);
    visit(txtTitle);
    visit(txtTitleShadow);
    visit(imgRibbon);
    visit(nPanel);
    visit(btnRetry);
    visit(btnBackToEditor);
    visit(reward);
}

void EndBanner::OnStart() {
    if (btnRetry) btnRetry->OnClick([this] { OnClickRetry(); });
    if (btnBackToEditor) btnBackToEditor->OnClick([this] { OnClickBackToEditor(); });
    Hide();
}

void EndBanner::OnUpdate() {
    if (!game) return;
    if (game->PLAYING) {
        // A battle that starts (again) hides the banner.
        wasPlaying_ = true;
        if (shown_) Hide();
        return;
    }
    if (!wasPlaying_) return;  // not set up yet, or its set-up failed
    since_ += Platform::Time::DeltaTime();
    // Show runs once per ending, as it sets shown_. The fade below counts from the delay, not from
    // zero.
    if (!shown_ && since_ >= delay) Show();
    // The floor of 0.001 keeps a fadeTime of 0 from dividing by zero; the banner then appears
    // practically at once.
    if (shown_ && layer)
        layer->alpha = std::min(1.f, (since_ - delay) / std::max(fadeTime, 0.001f));
    if (shown_ && nPanel) {
        // Grows from 0.8 to full size, fast first and slowing at the end. With the default times,
        // 1.075 s after the end t is 0.5 and the scale 0.8 + 0.2 * 0.75 = 0.95.
        const float t = std::min(1.f, (since_ - delay) / std::max(fadeTime, 0.001f));
        const float s = 0.8f + 0.2f * (1 - (1 - t) * (1 - t));
        nPanel->SetLocalScale({s, s, 1});
    }
}

// Anything but a clear win counts as defeat, including both cores at zero or a core that is not
// there.
void EndBanner::Show() {
    shown_ = true;
    // Victory when the enemy core has fallen and the allied one stands.
    victory_ =
        game->coreEnemy && game->coreEnemy->hp <= 0 && game->coreAlly && game->coreAlly->hp > 0;
    const std::string title =
        ManagerLanguage::Get(victory_ ? IDs::LANG_ID_VICTORY : IDs::LANG_ID_DEFEAT);
    if (txtTitle) {
        txtTitle->text = title;
        txtTitle->color = victory_ ? GetTheme().colors.victoryTitle : GetTheme().colors.defeatTitle;
    }
    if (txtTitleShadow) txtTitleShadow->text = title;
    if (imgRibbon)
        imgRibbon->color =
            victory_ ? GetTheme().colors.victoryRibbon : GetTheme().colors.defeatRibbon;
    if (btnRetry) btnRetry->SetText(ManagerLanguage::Get(IDs::LANG_ID_RETRY));
    if (btnBackToEditor) {
        btnBackToEditor->gameObject()->SetActive(isTest && static_cast<bool>(actBackToEditor));
        btnBackToEditor->SetText(ManagerLanguage::Get(IDs::LANG_ID_BACK_TO_EDITOR));
    }
    if (layer) {
        layer->alpha = 0;
        layer->blocksInput = true;
    }
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        gameObject()->GetChild(i)->SetActive(true);
    // Comes after the children are switched on, so that a reward without a filler is hidden again.
    if (reward) {
        if (actReward)
            actReward(*reward, victory_);
        else
            reward->Hide();
    }
    if (sounds) victory_ ? sounds->PlayVictory() : sounds->PlayDefeat();
}

// Clearing since_ gives the next ending its full delay. wasPlaying_ is left alone.
void EndBanner::Hide() {
    shown_ = false;
    since_ = 0;
    if (layer) {
        layer->alpha = 0;
        layer->blocksInput = false;
    }
    // The banner's parts are hidden; this component stays awake to watch the battle.
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        gameObject()->GetChild(i)->SetActive(false);
    if (reward) reward->Hide();
}

void EndBanner::OnClickRetry() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return;
    // The request must be written before the scene is loaded; an ordinary battle leaves these
    // fields untouched.
    if (isTest) {
        // The same test battle again: the battle reads and clears the request as it sets up.
        ManagerScene::IsTest = true;
        ManagerScene::Level = testLevel;
        ManagerScene::Wave = testWave;
        ManagerScene::EditorLoadPath = testLoadPath;
    }
    engine->LoadScene(ManagerScene::BATTLE_SCENE);
}

void EndBanner::OnClickBackToEditor() {
    if (actBackToEditor) actBackToEditor();
}

}  // namespace Kolvar
