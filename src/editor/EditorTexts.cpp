/*
 * Looks up a text and fills its numbered blanks; the search resumes behind each inserted argument,
 * so one containing its own blank cannot loop forever.
 */
#include "editor/EditorTexts.h"

#include "services/texts/ManagerLanguage.h"

namespace WorldEditor {

std::string EditorText(int id, const std::vector<std::string>& args) {
    std::string text = Kolvar::ManagerLanguage::Get(id);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string blank = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(blank); at != std::string::npos;
             at = text.find(blank, at + args[i].size()))
            text.replace(at, blank.size(), args[i]);
    }
    return text;
}

}  // namespace WorldEditor
