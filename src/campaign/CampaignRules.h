#pragma once
// The campaign's rules over the player record and the progress file: which levels are open,
// the stars a victory earns and what it pays.
//
// A level before the player's level (the record's lv) has been won and is open (NOW); the
// player's own level is open and new (NEW); every later one is LOCKED. A victory on the
// player's level raises lv by one, so the next level opens. A record whose lv lies beyond the
// level file (every level won, or levels taken out of the file) opens the last level.

namespace Kolvar {

class CampaignProgress;
class SaveData;

namespace Campaign {

// IDs::CONTENT_STATUS_LOCKED, _NEW or _NOW of level (0-based) for a player at lv.
int StatusOf(int level, int lv);
// The level the campaign opens for a player at lv, in a file of levelCount levels (at least
// one): lv itself, the last level when lv is beyond the file, 0 when lv is negative.
int LevelToOpen(int lv, int levelCount);
// Stars for a victory with the allied core at hp of maxHP: 3 from two thirds of its health
// up, 2 from one third, else 1.
int StarsFor(int hp, int maxHP);

// What a victory gave.
struct Victory {
    int stars = 0;
    int money = 0;        // paid
    int exp = 0;          // paid
    bool opened = false;  // the next level opened
    bool raised = false;  // the player's level went up (new unit kinds may have unlocked)
};

// Applies a victory on level (0-based) of a file of levelCount levels: pays the level's reward
// (money and experience, each kept at most IDs::MAX), raises lv when level is the player's
// own, keeps the better stars. Saves nothing.
Victory ApplyVictory(SaveData& record, CampaignProgress& progress, int level, int levelCount,
                     int coreHp, int coreMaxHp);

}  // namespace Campaign

}  // namespace Kolvar
