#pragma once
// The manual page (man kolvar, section 6) and the bash completion of the command, made from the
// same tables as `kolvar --help`: a new option or command appears in all three.

#include <string>

namespace Kolvar {

// The page in roff (man's own format).
std::string ManualPage();

// A bash completion script: the options after `kolvar`, the level commands after `level` and
// their options after each, file names where an option takes a file.
std::string BashCompletion();

}  // namespace Kolvar
