#pragma once
// The keys of a level file that no reader knows: a level, a wave or an entry with a key the
// level file's records do not list (a typing slip, "timeApear") reads as if the key were not
// there, so `kolvar level check` names each one, with the known key it most resembles.

#include <string>
#include <vector>

namespace Kolvar {

// One line per unknown key, level by level, wave by wave and entry by entry (the keys of one
// in alphabetical order): `level 1, wave 1, entry 1: unknown key "timeApear";
// did you mean "timeAppear"?` (levels, waves and entries counted from 1). Nothing for a text
// that is no JSON list of levels: the level reader says what is wrong with it.
std::vector<std::string> UnknownLevelKeys(const std::string& text);

}  // namespace Kolvar
