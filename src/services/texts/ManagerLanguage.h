#pragma once
// ManagerLanguage: one row of the text table "Datas/Language" (a text in English and in
// Vietnamese) and the lookup over the table. Rows are found by their position in the table,
// which is the text's number (the IDs::LANG_ID_* constants), or by a row's key, the name a
// table row gives its text by ("unit.footman" in the unit table); the language is the player
// record's, read at every lookup: exactly "vi" is Vietnamese, anything else English.

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class ManagerLanguage {
  public:
    // The bus event that tells labels to show their texts again.
    static constexpr const char* EVENT_CHANGE_LANGUAGE = "EVENT_CHANGE_LANGUAGE";
    // The text resource of the table.
    static constexpr const char* kResource = "Datas/Language";

    int id = 0;       // the row's number as written in the table
    std::string en;   // the English text
    std::string vi;   // the Vietnamese text (UTF-8)
    std::string key;  // the name other tables find the row by; most rows have none

    bool operator==(const ManagerLanguage&) const = default;

    // The table, loaded at the first call. Throws std::runtime_error when it cannot be loaded
    // (the reason is logged); the next call tries again.
    static const std::vector<ManagerLanguage>& ListLanguageData();
    // The text with number id in the current language; the empty text for a negative id,
    // without touching the record or the table. Throws std::out_of_range for a number at or
    // past the end of the table.
    static std::string Get(int id);
    // Why the table cannot be loaded (missing, unreadable or without texts), naming it and the
    // resources folder; "" when it loads. Nothing is logged.
    static std::string LoadProblem();
    // The text of the first row with this key in the current language. Throws
    // std::out_of_range when no row has it (and for the empty key).
    static std::string GetByKey(const std::string& key);
    // Test use: forgets the loaded table.
    static void Unload();

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(
            Field{"id", &ManagerLanguage::id}, Field{"en", &ManagerLanguage::en},
            Field{"vi", &ManagerLanguage::vi}, Field{"key", &ManagerLanguage::key});
    }

  private:
    static std::optional<std::vector<ManagerLanguage>> listLanguageData;
};

// Defined once the class is complete (clang 14 rejects the vector of an incomplete type).
inline std::optional<std::vector<ManagerLanguage>> ManagerLanguage::listLanguageData;

}  // namespace Kolvar
