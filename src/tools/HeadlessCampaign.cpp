/*
 * Sets the prepare callback that makes a headless battle a campaign one; options is taken by
 * value, so the caller's copy keeps its own.
 */
#include "tools/HeadlessCampaign.h"

#include "campaign/CampaignBattleSetup.h"
#include "campaign/CampaignProgress.h"

namespace Kolvar {

int RunHeadlessCampaign(BattleOptions options, std::ostream& out, std::ostream& err) {
    options.prepare = [](Platform::Scene& scene, LogicGame& game, int level) {
        return Campaign::PrepareBattle(scene, game, level, CampaignProgress::Instance());
    };
    return RunHeadlessBattle(options, out, err);
}

}  // namespace Kolvar
