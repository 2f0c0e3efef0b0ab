// Rows of one table in file order, with the first-match lookup by an integer
// key field that every table shares.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/TableJson.h"

namespace bw {

template <class Row, int Row::*Key>
class KeyedTable {
public:
    // Replaces the rows with those of `rows` (none when it is no array; logged as `what`).
    void loadRows(const nlohmann::json& rows, const std::string& what) {
        dataList = TableJson::rowsOf<Row>(rows, what);
    }
    // The first row whose key equals `key`, or null.
    const Row* find(int key) const {
        for (const Row& r : dataList)
            if (r.*Key == key) return &r;
        return nullptr;
    }
    // Reads "datas/" + name into the rows.
    void loadTable(const std::string& name, const std::string& what) {
        std::optional<nlohmann::json> rows = TableJson::readTable(name);
        loadRows(rows ? *rows : nlohmann::json::array(), what);
    }

    std::vector<Row> dataList;
};

}  // namespace bw
