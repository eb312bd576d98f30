/*
 * Lays out one help entry at the end of the caller's text, so that successive calls build a table.
 */
#include "tools/HelpText.h"

namespace Kolvar {

void AddHelpEntry(std::string& text, const std::string& lead, std::size_t column,
                  const std::string& help) {
    std::string line = lead;
    // With column 10, a 6-character lead gets 4 spaces, while one of 10 breaks the line.
    line += line.size() < column ? std::string(column - line.size(), ' ')
                                 : "\n" + std::string(column, ' ');
    std::size_t from = 0;
    while (true) {
        const std::size_t end = help.find('\n', from);
        text += line + help.substr(from, end - from) + "\n";
        if (end == std::string::npos) break;
        from = end + 1;
        line = std::string(column, ' ');
    }
}

}  // namespace Kolvar
