#pragma once
// What each unit kind answers and what answers it, and what to tell a player who lost.
//
// UnitMatchup: one row of "Datas/Matchup": the kinds a unit kind is good and weak against, for
// the barracks' unit card. DefeatHintRow: one row of "Datas/Hint": a hint for a player beaten by
// a kind (beatenBy), naming the kind it suggests and its text. Both tables are loaded at first
// use; an unreadable one logs once and stays empty.
//
// ChooseHint picks what the defeat banner says: the first row for the kind that beat the
// player whose suggested kind the player has unlocked; else "Upgrade X in the barracks" for the
// unlocked kind with the lowest level (the first in the unit table on a tie).

#include <optional>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class CampaignProgress;

class UnitMatchup {
  public:
    int id = 0;                    // the unit kind
    std::vector<int> goodAgainst;  // kinds it beats
    std::vector<int> weakAgainst;  // kinds that beat it

    bool operator==(const UnitMatchup&) const = default;
    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"id", &UnitMatchup::id},
                                      Field{"goodAgainst", &UnitMatchup::goodAgainst},
                                      Field{"weakAgainst", &UnitMatchup::weakAgainst});
    }

    static const std::vector<UnitMatchup>& List();
    // The row of kind id, or nullptr.
    static const UnitMatchup* Of(int id);
    // Test use: forgets the loaded table.
    static void Unload();

  private:
    static std::optional<std::vector<UnitMatchup>> list;
};

class DefeatHintRow {
  public:
    int beatenBy = 0;  // the enemy kind that did the most harm
    int suggest = 0;   // the allied kind the hint recommends
    int textId = 0;    // the hint's text in the language table

    bool operator==(const DefeatHintRow&) const = default;
    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"beatenBy", &DefeatHintRow::beatenBy},
                                      Field{"suggest", &DefeatHintRow::suggest},
                                      Field{"textId", &DefeatHintRow::textId});
    }

    static const std::vector<DefeatHintRow>& List();
    static void Unload();

  private:
    static std::optional<std::vector<DefeatHintRow>> list;
};

// What the defeat banner suggests: a text of the language table and the kind it is about (for
// CampaignTexts::HINT_UPGRADE, whose blank is that kind's name). textId -1: nothing to say.
struct DefeatHint {
    int textId = -1;
    int kindId = 0;
    bool operator==(const DefeatHint&) const = default;
};

// The hint for a player at 1-based level playerLv with these unit levels, beaten by the enemy
// kind beatenBy (0: unknown).
DefeatHint ChooseHint(int beatenBy, int playerLv, const CampaignProgress& progress);

}  // namespace Kolvar
