#pragma once
// TableCheck: the rows of the unit and attack tables that a battle cannot work with, found once
// when the battle screen is built instead of failing in every frame: a table that is missing,
// unreadable or empty, a unit without its attack row, a range shorter than two, a negative speed.

#include <string>
#include <vector>

namespace Kolvar {

class TableCheck {
  public:
    TableCheck() = delete;
    // Every problem of the loaded unit and attack tables, each naming the table, the row's id
    // and the field; empty when the battle can use them.
    static std::vector<std::string> Problems();
    // The problems as one line: the first, and how many more there are; "" when there are none.
    static std::string Summary();
};

}  // namespace Kolvar
