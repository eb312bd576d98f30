#pragma once
// SaveData: the one persistent player record: language, sound and music switches, experience,
// level, money, stamina with its regeneration timer, tutorial progress, the time of the last
// save and a shop flag. Instance() loads it from the save file at first use (ManagerStorage).
// The fields are declared in the order the save file stores them.
//
// Sections: the record, properties, the save file's object form.

#include <memory>
#include <string>

#include "util/EasyTimer.h"
#include "util/LocalClock.h"

namespace Platform {
class NrbfObject;
}

namespace Kolvar {

class SaveData {
  public:
    // The class names and the library the save file stores.
    static constexpr const char* kClassName = "Kolvar.SaveData";
    static constexpr const char* kTimerClassName = "Kolvar.EasyTimer";
    static constexpr const char* kLibraryName = "Kolvar";

    // A new record with the defaults of a first start; lastOnline is the present local time.
    SaveData();

    // The record of this process, loaded with ManagerStorage::LoadGame at first use. It is held
    // only once a load succeeded: when the load throws, the next use tries again.
    static SaveData& Instance();
    // Test use: forgets the held record, as a new process would start.
    static void ForgetInstance();

    // --- The record (declaration order is the save file's order) ---
    std::string language = "en";  // "vi" selects Vietnamese texts, anything else English
    bool sound = true;            // sound-effects switch
    bool music = true;            // music switch

  private:
    int exp = 0;  // experience points (Exp)

  public:
    int lv = 0;  // the player's level as a 0-based position in the level list

  private:
    int money = 10000;  // money (Money)
    int stamina = 100;  // stamina points (Stamina)

  public:
    EasyTimer staminaTimer;  // the stamina regeneration timer; a new one is idle
    int stepTuT = 0;         // the next tutorial step; saving waits until it reaches 6
    DateTime lastOnline;     // the local time of the last save (of the record's making at first)
    bool showShop = false;   // shop flag

    // --- Not saved ---
    // Why this run saves nothing over the save file, which is left as it is (it could be read
    // neither nor kept aside, or this process may not open it); empty while saves go ahead.
    std::string saveRefused;

    // --- Properties (no side effects, no clamping) ---
    int Exp() const { return exp; }
    void SetExp(int value) { exp = value; }
    // The 1-based level number, lv + 1.
    int Lv() const { return lv + 1; }
    int Money() const { return money; }
    void SetMoney(int value) { money = value; }
    int Stamina() const { return stamina; }
    void SetStamina(int value) { stamina = value; }

    // --- The save file's object form ---
    // The record as a Kolvar.SaveData object with its Kolvar.EasyTimer, members by name in
    // declaration order, lastOnline as a local date.
    Platform::NrbfObject ToObject() const;
    // The record read back from such an object, members found by name; the timer has no
    // callback. A member the object lacks keeps its value of a new record; a level beyond the
    // last one a level number can show is the last, and money below 0 is 0. Throws
    // Platform::NrbfError for a wrong class, a member of a wrong type or a negative level or
    // tutorial step: the load treats it as damaged.
    static SaveData FromObject(const Platform::NrbfObject& object);

    // The present local time at the save file's precision (100 ns), so that a stamped time
    // reads back equal.
    static DateTime NowForSave();

  private:
    static std::unique_ptr<SaveData> instance;  // the loaded record; not saved
};

}  // namespace Kolvar
