// The language table "datas/language": one row per text key, one column per
// language code. Loaded once, on first use, for the life of the game.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

// One row: a text key and its text in each language.
struct LanguageConfigData {
    std::string key;
    std::string US, CN, ID, VN, RU, PT, ES, TH, HI, TR;

    // The column named by `country`; any code outside the ten reads "US".
    const std::string& column(const std::string& country) const;
};

class LanguageEntity {
public:
    // The table of the live game, loaded on first call.
    static LanguageEntity& getInstance();

    // Reads "datas/language"; a missing or malformed table leaves no rows (logged).
    void init();
    // Replaces the rows with those of a JSON array; false (logged, no rows) when it is not one.
    bool loadRows(const nlohmann::json& rows);
    // The first row with `key`, its `country` column; "" when there is no such row.
    std::string getDataById(const std::string& key, const std::string& country) const;

    std::vector<LanguageConfigData> dataList;
};

}  // namespace bw
