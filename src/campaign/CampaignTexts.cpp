/*
 * Looks up campaign texts and fills their numbered blanks.
 */
#include "campaign/CampaignTexts.h"

#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

int RarityText(int rarity) {
    // Relies on the four rarity names having consecutive ids, 136 to 139.
    return CampaignTexts::RARITY_COMMON + (rarity >= 0 && rarity <= 3 ? rarity : 0);
}

std::string CampaignText(int id, const std::vector<std::string>& args) {
    std::string text = ManagerLanguage::Get(id);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string blank = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument containing its own blank
        // cannot loop forever.
        for (size_t at = text.find(blank); at != std::string::npos;
             at = text.find(blank, at + args[i].size()))
            text.replace(at, blank.size(), args[i]);
    }
    return text;
}

}  // namespace Kolvar
