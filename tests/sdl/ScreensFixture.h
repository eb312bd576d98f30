#pragma once
// The game's screens on a headless engine, from a clean start: no tables loaded, no events, no
// save file or campaign progress, not a test play, the generator seeded, every screen
// registered. For the tests that open the real screens on displays of given shapes.

#include "app/Application.h"
#include "campaign/CampaignProgress.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Random.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/EngineFixture.h"

namespace KolvarTest {

class ScreensFixture : public EngineFixture {
  protected:
    ScreensFixture() {
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Kolvar::ManagerEvent::ClearEvent();
        Kolvar::SaveData::ForgetInstance();
        Kolvar::CampaignProgress::ForgetInstance();
        Kolvar::ManagerScene::IsTest = false;
        Kolvar::ManagerScene::FromEditor = false;
        Platform::Random::InitState(2);
        Kolvar::RegisterScreens(engine);
    }
    ~ScreensFixture() override {
        Kolvar::ManagerEvent::ClearEvent();
        Kolvar::SaveData::ForgetInstance();
        Kolvar::CampaignProgress::ForgetInstance();
    }
};

}  // namespace KolvarTest
