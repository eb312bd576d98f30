#pragma once
// The layout of help texts: a lead (option names, a command's synopsis) and its help beside it.

#include <cstddef>
#include <string>

namespace Kolvar {

// Appends `lead` padded to `column`, then the help's lines (separated by '\n'), each further
// line under the first. A lead too wide for the column puts the help on the next line.
void AddHelpEntry(std::string& text, const std::string& lead, std::size_t column,
                  const std::string& help);

}  // namespace Kolvar
