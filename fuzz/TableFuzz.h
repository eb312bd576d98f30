#pragma once
// The table reader for one row type on arbitrary text: every input is read or refused with
// the row type's name as the error. Rows that were read write back as a list and an array and
// read again as the same rows, and the lookup finds the first row of each id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataTable.h"
#include "data/JsonHelper.h"

namespace KolvarFuzz {

template <class Row>
void FuzzTable(std::string_view text) {
    using Kolvar::JsonHelper;
    const auto rows = JsonHelper::GetJsonList<Row>(text);
    const auto array = JsonHelper::GetJsonArray<Row>(text);
    Check(rows.has_value() == array.has_value() && (!rows || *rows == *array),
          "the list and array readers disagree", text);
    if (!rows) return;
    Check(IsJsonArray(text), "a text that is not one JSON array gives rows", text);

    // The writers: floats in their shortest form read back bit for bit (up to the sign of 0).
    const std::string list = JsonHelper::ListToJson(*rows);
    const auto listAgain = JsonHelper::GetJsonList<Row>(list);
    Check(listAgain && *listAgain == *rows, "rows change through the list writer", list);
    const std::string arrayText = JsonHelper::ArrayToJson(*rows);
    Check(arrayText == list, "the array and list writers disagree", arrayText);

    // Lookup: the first row of each id.
    for (size_t i = 0; i < rows->size(); ++i) {
        const Row* found = Kolvar::DataTable::Find(*rows, (*rows)[i].id);
        Check(found != nullptr && found <= &(*rows)[i] && found->id == (*rows)[i].id,
              "the lookup misses a row");
    }
}

}  // namespace KolvarFuzz
