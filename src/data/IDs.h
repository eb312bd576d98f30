#pragma once
// IDs: the game's identifier constants (content status, text numbers, unit rarity, attack,
// movement and effect types), all 32-bit integers.

#include <cstdint>

namespace Kolvar {

class IDs {
  public:
    IDs() = delete;

    // Content status.
    static constexpr std::int32_t CONTENT_STATUS_LOCKED = 0;
    static constexpr std::int32_t CONTENT_STATUS_NEW = 1;
    static constexpr std::int32_t CONTENT_STATUS_NOW = 2;

    // Text numbers: row positions in the language table "Datas/Language".
    static constexpr std::int32_t LANG_ID_FOOD = 0;
    static constexpr std::int32_t LANG_ID_UPGRADE = 1;
    static constexpr std::int32_t LANG_ID_UNLOCK_AT_LEVEL = 2;
    static constexpr std::int32_t LANG_ID_UNLOCKED = 3;
    static constexpr std::int32_t LANG_ID_COOK_COMPLETE = 4;
    static constexpr std::int32_t LANG_ID_NEED_MORE_MONEY = 5;
    static constexpr std::int32_t LANG_ID_NEED_MORE_STAMINA = 6;
    static constexpr std::int32_t LANG_ID_NEED_MORE_FOOD_SLOT = 7;
    static constexpr std::int32_t LANG_ID_TUT_1 = 8;
    static constexpr std::int32_t LANG_ID_TUT_2 = 9;
    static constexpr std::int32_t LANG_ID_TUT_3 = 10;
    static constexpr std::int32_t LANG_ID_TUT_4 = 11;
    static constexpr std::int32_t LANG_ID_TUT_5 = 12;
    static constexpr std::int32_t LANG_ID_TUT_6 = 13;
    static constexpr std::int32_t LANG_ID_TUT_7 = 14;
    static constexpr std::int32_t LANG_ID_TUT_8 = 15;
    static constexpr std::int32_t LANG_ID_TUT_9 = 16;
    static constexpr std::int32_t LANG_ID_TUT_10 = 17;

    // Texts of the game's screens (battle, editor, dialogs, covers), after the numbered ones.
    static constexpr std::int32_t LANG_ID_VICTORY = 18;
    static constexpr std::int32_t LANG_ID_DEFEAT = 19;
    static constexpr std::int32_t LANG_ID_RETRY = 20;
    static constexpr std::int32_t LANG_ID_BACK_TO_EDITOR = 21;
    static constexpr std::int32_t LANG_ID_SAVE = 22;
    static constexpr std::int32_t LANG_ID_TEST = 23;
    static constexpr std::int32_t LANG_ID_LEVEL = 24;
    static constexpr std::int32_t LANG_ID_WAVE = 25;
    static constexpr std::int32_t LANG_ID_OK = 26;
    static constexpr std::int32_t LANG_ID_CANCEL = 27;
    static constexpr std::int32_t LANG_ID_LOADING = 28;
    static constexpr std::int32_t LANG_ID_DEVELOPER_TOOLS = 29;
    static constexpr std::int32_t LANG_ID_MONEY_UP = 30;
    static constexpr std::int32_t LANG_ID_LEVEL_UP = 31;
    static constexpr std::int32_t LANG_ID_ADD_LEVEL = 32;
    static constexpr std::int32_t LANG_ID_DELETE_LEVEL = 33;
    static constexpr std::int32_t LANG_ID_ADD_WAVE = 34;
    static constexpr std::int32_t LANG_ID_DELETE_WAVE = 35;
    static constexpr std::int32_t LANG_ID_COPY_WAVE = 36;
    static constexpr std::int32_t LANG_ID_PASTE_WAVE = 37;
    static constexpr std::int32_t LANG_ID_ADD_UNIT = 38;
    static constexpr std::int32_t LANG_ID_ENEMY_HP = 39;
    static constexpr std::int32_t LANG_ID_ALLY = 40;
    static constexpr std::int32_t LANG_ID_ENEMY = 41;
    static constexpr std::int32_t LANG_ID_APPEAR_TIME = 42;
    static constexpr std::int32_t LANG_ID_IDLE_TIME = 43;

    // The cores' names on the core bars. Every kind's name, the cores' too, is found by the key
    // its unit row names (nameText); rows 46 to 53 are the eight kinds' names.
    static constexpr std::int32_t LANG_ID_UNIT_CORE_ALLY = 44;
    static constexpr std::int32_t LANG_ID_UNIT_CORE_ENEMY = 45;

    // The campaign's screens: home, map, pause, settings, the battle's display and tutorial.
    static constexpr std::int32_t LANG_ID_PLAY = 54;
    static constexpr std::int32_t LANG_ID_SETTINGS = 55;
    static constexpr std::int32_t LANG_ID_LEVEL_EDITOR = 56;
    static constexpr std::int32_t LANG_ID_QUIT = 57;
    static constexpr std::int32_t LANG_ID_NEXT = 58;
    static constexpr std::int32_t LANG_ID_MAP = 59;
    static constexpr std::int32_t LANG_ID_RESUME = 60;
    static constexpr std::int32_t LANG_ID_PAUSED = 61;
    static constexpr std::int32_t LANG_ID_SPEED = 62;
    static constexpr std::int32_t LANG_ID_LANGUAGE = 63;
    static constexpr std::int32_t LANG_ID_MUSIC = 64;
    static constexpr std::int32_t LANG_ID_SOUND = 65;
    static constexpr std::int32_t LANG_ID_ON = 66;
    static constexpr std::int32_t LANG_ID_OFF = 67;
    static constexpr std::int32_t LANG_ID_FREE_SPAWNING = 68;
    static constexpr std::int32_t LANG_ID_RESET_PROGRESS = 69;
    static constexpr std::int32_t LANG_ID_RESET_CONFIRM = 70;
    static constexpr std::int32_t LANG_ID_LEVEL_MAP = 71;
    static constexpr std::int32_t LANG_ID_LOCKED = 72;
    static constexpr std::int32_t LANG_ID_NEW = 73;
    static constexpr std::int32_t LANG_ID_SKIP = 74;
    static constexpr std::int32_t LANG_ID_TIME = 75;
    static constexpr std::int32_t LANG_ID_EXP = 76;
    static constexpr std::int32_t LANG_ID_MONEY = 77;
    static constexpr std::int32_t LANG_ID_HOME = 78;
    static constexpr std::int32_t LANG_ID_CLOSE = 79;
    static constexpr std::int32_t LANG_ID_TAGLINE = 80;
    static constexpr std::int32_t LANG_ID_WAVE_CAPS = 81;
    static constexpr std::int32_t LANG_ID_REWARD = 82;
    // A tap on a locked level: "Win level {0} first", {0} the level before it.
    static constexpr std::int32_t LANG_ID_WIN_LEVEL_FIRST = 91;
    // Back on the home screen: "Quit the game?"
    static constexpr std::int32_t LANG_ID_QUIT_CONFIRM = 92;
    // Files and saving.
    static constexpr std::int32_t LANG_ID_LEVEL_FILE = 84;
    static constexpr std::int32_t LANG_ID_UNREADABLE_KEPT_ASIDE = 85;
    static constexpr std::int32_t LANG_ID_CHANGED_ON_DISK = 86;
    static constexpr std::int32_t LANG_ID_OVERWRITE = 87;
    static constexpr std::int32_t LANG_ID_RELOAD = 88;
    static constexpr std::int32_t LANG_ID_NOT_SAVED_LAST_TIME = 89;
    static constexpr std::int32_t LANG_ID_DATA_FOLDER_NOT_WRITABLE = 90;
    // Added after the campaign's texts, at the end of the table.
    static constexpr std::int32_t LANG_ID_PROGRESS_NOT_SAVED = 155;

    // The dialog shown when the battle's tables or cores are missing or broken.
    static constexpr std::int32_t LANG_ID_BATTLE_CANNOT_START = 83;

    // Unit rarity (UnitData::rarity).
    static constexpr std::int32_t UNIT_RARITY_COMMON = 0;
    static constexpr std::int32_t UNIT_RARITY_RARE = 1;
    static constexpr std::int32_t UNIT_RARITY_EPIC = 2;
    static constexpr std::int32_t UNIT_RARITY_LEGENDARY = 3;

    // Attack types (AttackData::type): melee, straight shot, toss onto a spot.
    static constexpr std::int32_t ATTACK_ = 0;
    static constexpr std::int32_t ATTACK_SHOT = 1;
    static constexpr std::int32_t ATTACK_TOSS = 2;

    // Movement types (UnitData::moveType): straight ahead, lining up with spotted opponents,
    // to the opposing core only.
    static constexpr std::int32_t MOVE_ = 0;
    static constexpr std::int32_t MOVE_BLOCK = 1;
    static constexpr std::int32_t MOVE_CORE = 2;

    // Effect type (EffectData::type).
    static constexpr std::int32_t EFFECT_ = 0;

    // The largest value the game counts to.
    static constexpr std::int32_t MAX = 999999;
};

}  // namespace Kolvar
