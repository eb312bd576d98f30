/*
 * Pure arithmetic on levels, stars and rewards, with ApplyVictory the one function that changes
 * its arguments. It pays on every win, replays included, while the player's level rises only on
 * the newest one.
 */
#include "campaign/CampaignRules.h"

#include <algorithm>

#include "campaign/CampaignProgress.h"
#include "campaign/LevelEconomy.h"
#include "data/IDs.h"
#include "services/storage/SaveData.h"

namespace Kolvar::Campaign {

namespace {

int AddCapped(int have, int add) {
    // Summed in 64 bits so it cannot overflow. A balance already above IDs::MAX is kept, not cut
    // down to it.
    const long long sum = static_cast<long long>(have) + std::max(0, add);
    return static_cast<int>(std::min<long long>(sum, std::max(have, IDs::MAX)));
}

}  // namespace

int StatusOf(int level, int lv) {
    if (level < lv) return IDs::CONTENT_STATUS_NOW;
    if (level == lv) return IDs::CONTENT_STATUS_NEW;
    return IDs::CONTENT_STATUS_LOCKED;
}

int LevelToOpen(int lv, int levelCount) {
    if (levelCount <= 0) return 0;
    return std::clamp(lv, 0, levelCount - 1);
}

int StarsFor(int hp, int maxHP) {
    if (maxHP <= 0 || hp <= 0) return 1;
    // Integer thirds: exactly two thirds is three stars.
    if (3LL * hp >= 2LL * maxHP) return 3;
    // Of 100 health, 67 gives three stars (201 >= 200), 66 and 34 give two, and 33 gives one (99 <
    // 100).
    if (3LL * hp >= 1LL * maxHP) return 2;
    return 1;
}

Victory ApplyVictory(SaveData& record, CampaignProgress& progress, int level, int levelCount,
                     int coreHp, int coreMaxHp) {
    Victory v;
    const LevelEconomy economy = LevelEconomy::For(level);
    v.stars = StarsFor(coreHp, coreMaxHp);
    v.money = std::max(0, economy.rewardMoney);
    v.exp = std::max(0, economy.rewardExp);
    record.SetMoney(AddCapped(record.Money(), v.money));
    record.SetExp(AddCapped(record.Exp(), v.exp));
    if (level == record.lv && level < levelCount) {
        record.lv = level + 1;
        v.raised = true;
        // Winning the last of 10 levels (level 9) raises lv to 10 but opens nothing.
        v.opened = level + 1 < levelCount;
    }
    progress.Record(level, v.stars);
    return v;
}

}  // namespace Kolvar::Campaign
