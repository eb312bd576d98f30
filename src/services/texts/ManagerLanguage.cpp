/*
 * Keeps the text table in one shared static and answers lookups from it by position or by key. Get
 * and GetByKey reach it through ListLanguageData, which loads on demand and throws on failure.
 * LoadProblem loads the same table but returns the failure as text, and on success leaves the rows
 * in place for later lookups. Unload empties the static, so the next lookup reads the resource
 * again.
 */
#include "services/texts/ManagerLanguage.h"

#include <stdexcept>

#include "data/Constants.h"
#include "data/JsonHelper.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "services/storage/ManagerStorage.h"
#include "services/storage/SaveData.h"

namespace Kolvar {

const std::vector<ManagerLanguage>& ManagerLanguage::ListLanguageData() {
    if (listLanguageData) return *listLanguageData;
    // A failed load holds nothing, so the next lookup loads again.
    std::optional<std::vector<ManagerLanguage>> rows =
        JsonHelper::GetJsonList<ManagerLanguage>(ManagerStorage::LoadFile(kResource));
    if (!rows)
        throw std::runtime_error(std::string("the text table ") + kResource +
                                 " could not be loaded");
    listLanguageData = std::move(rows);
    // The reference points into the shared table, so Unload leaves it dangling.
    return *listLanguageData;
}

namespace {

// The language is read at every lookup.
bool Vietnamese() {
    return SaveData::Instance().language == Constants::LANGUAGE_VI;
}

}  // namespace

std::string ManagerLanguage::Get(int id) {
    // 1. No text number, no text.
    if (id < 0) return "";
    // 2. The language.
    const bool vietnamese = Vietnamese();
    // 3-4. The table, and the row at position id.
    const std::vector<ManagerLanguage>& rows = ListLanguageData();
    // The id is not negative here, so the cast cannot wrap; with 3 rows, 0 to 2 pass and 3 throws.
    if (static_cast<size_t>(id) >= rows.size())
        throw std::out_of_range("text number " + std::to_string(id) + " is not in the table " +
                                kResource + " of " + std::to_string(rows.size()) + " texts");
    // 5. The row's text in the language.
    const ManagerLanguage& row = rows[static_cast<size_t>(id)];
    return vietnamese ? row.vi : row.en;
}

std::string ManagerLanguage::LoadProblem() {
    if (listLanguageData) return "";
    const std::string where =
        std::string(kResource) + " in the resources folder " + Platform::Resources::Root();
    std::string text;
    try {
        if (!Platform::Resources::LoadText(kResource))
            return "the text table is missing: no " + where;
        text = ManagerStorage::LoadFile(kResource);
    } catch (const Platform::IoError& e) {
        return "the text table " + where + " cannot be read: " + e.what();
    }
    // The reason is asked for before the rows are built, so that the message can carry it.
    if (const std::string why = JsonHelper::ListProblem<ManagerLanguage>(text); !why.empty())
        return "the text table " + where + " cannot be read: " + why;
    std::optional<std::vector<ManagerLanguage>> rows =
        JsonHelper::GetJsonList<ManagerLanguage>(text);
    // An empty list counts as a problem and is not kept.
    if (!rows || rows->empty()) return "the text table " + where + " holds no texts";
    listLanguageData = std::move(rows);
    return "";
}

std::string ManagerLanguage::GetByKey(const std::string& key) {
    // Rows without a key hold the empty string, so an empty key would match the first of them.
    if (!key.empty())
        for (const ManagerLanguage& row : ListLanguageData())
            if (row.key == key) return Vietnamese() ? row.vi : row.en;
    throw std::out_of_range("no text of the table " + std::string(kResource) + " has the key \"" +
                            key + "\"; add a row with \"key\": \"" + key + "\"");
}

void ManagerLanguage::Unload() {
    listLanguageData.reset();
}

}  // namespace Kolvar
