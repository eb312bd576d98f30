#pragma once
// DataTable: the lazy load and the lookup that the unit, attack and effect tables share.

#include <optional>
#include <string>
#include <vector>

#include "data/JsonHelper.h"
#include "services/storage/ManagerStorage.h"

namespace Kolvar {

class DataTable {
  public:
    DataTable() = delete;

    // The table held in slot, loading it at the first call: the empty list is stored first,
    // then the rows of the resource at path that keep() accepts are appended in file order.
    // A missing or unreadable resource logs one error (the row type's name) and the table stays
    // empty; it is never loaded again.
    template <class Row, class Keep>
    static const std::vector<Row>& Load(std::optional<std::vector<Row>>& slot,
                                        const std::string& path, Keep keep) {
        if (slot) return *slot;
        slot.emplace();
        std::optional<std::vector<Row>> rows =
            JsonHelper::GetJsonList<Row>(ManagerStorage::LoadFile(path));
        if (rows)
            for (Row& row : *rows)
                if (keep(row)) slot->push_back(std::move(row));
        return *slot;
    }

    // The first row whose id equals id, or nullptr.
    template <class Row>
    static const Row* Find(const std::vector<Row>& rows, int id) {
        for (const Row& row : rows)
            if (row.id == id) return &row;
        return nullptr;
    }
};

}  // namespace Kolvar
