// Reading the game's JSON tables: the text must be an array of row objects;
// a field is taken only when it has the right JSON type, so a mistyped field
// keeps the row's default instead of breaking the row or the table.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace bw {

class TableJson {
public:
    using Json = nlohmann::json;

    // `text` parsed, when it is a JSON array; none (logged with `what`) otherwise.
    static std::optional<Json> parseArray(std::string_view text, const std::string& what);
    // The resource "datas/" + name, when it is a JSON array; none (logged) otherwise.
    static std::optional<Json> readTable(const std::string& name);

    // Each sets `out` only when `row` has `key` with a fitting value:
    // int: a finite number within the int32 range (fractions dropped);
    // float: a finite number within the float range; string: a string;
    // bool: a boolean or a number (non-zero is true).
    static void readInt(const Json& row, const char* key, int& out);
    static void readFloat(const Json& row, const char* key, float& out);
    static void readString(const Json& row, const char* key, std::string& out);
    static void readBool(const Json& row, const char* key, bool& out);

    // One Row per object of `rows` (Row::fromJson), in order; anything else
    // than an array gives no rows and non-object entries are skipped, both logged.
    template <class Row>
    static std::vector<Row> rowsOf(const Json& rows, const std::string& what) {
        std::vector<Row> out;
        if (!rows.is_array()) {
            Log::error(what + ": the table is not a JSON array of rows");
            return out;
        }
        out.reserve(rows.size());
        size_t skipped = 0;
        for (const Json& r : rows) {
            if (r.is_object())
                out.push_back(Row::fromJson(r));
            else
                ++skipped;
        }
        if (skipped)
            Log::error(what + ": " + std::to_string(skipped) + " entries are not row objects and were skipped");
        return out;
    }
};

}  // namespace bw
