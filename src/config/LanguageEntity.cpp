/*
 * Holds the game's texts in memory and finds one by scanning the rows for its key, then choosing
 * the column of the language code. The table lives in the game state with a loaded flag, so the
 * first getInstance call does the reading.
 */
#include "config/LanguageEntity.h"

#include "frame/Game.h"
#include "platform/assets/JsonValue.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

struct LanguageTableState {
    LanguageEntity table;
    bool loaded = false;
};

}  // namespace

// Returns a reference into this row, valid only while the row exists.
const std::string& LanguageConfigData::column(const std::string& country) const {
    if (country == "CN") return CN;
    if (country == "ID") return ID;
    if (country == "VN") return VN;
    if (country == "RU") return RU;
    if (country == "PT") return PT;
    if (country == "ES") return ES;
    if (country == "TH") return TH;
    if (country == "HI") return HI;
    if (country == "TR") return TR;
    return US;
}

LanguageEntity& LanguageEntity::getInstance() {
    auto& s = gameState<LanguageTableState>();
    if (!s.loaded) {
        // Set before init, so a failed read is not tried again on each call; lookups then return
        // "".
        s.loaded = true;
        s.table.init();
    }
    return s.table;
}

void LanguageEntity::init() {
    std::optional<nlohmann::json> rows = Resources::get().readJson("datas/language");
    if (!rows) {
        Log::error("LanguageEntity.init: the table datas/language cannot be read");
        dataList.clear();
        return;
    }
    loadRows(*rows);
}

bool LanguageEntity::loadRows(const nlohmann::json& rows) {
    // Cleared before the array test, so refused input leaves no old rows behind.
    dataList.clear();
    if (!rows.is_array()) {
        Log::error("LanguageEntity.loadRows: datas/language is not an array of rows");
        return false;
    }
    dataList.reserve(rows.size());
    for (const auto& r : rows) {
        LanguageConfigData d;
        readField(r, "key", d.key);
        readField(r, "US", d.US);
        readField(r, "CN", d.CN);
        readField(r, "ID", d.ID);
        readField(r, "VN", d.VN);
        readField(r, "RU", d.RU);
        readField(r, "PT", d.PT);
        readField(r, "ES", d.ES);
        readField(r, "TH", d.TH);
        readField(r, "HI", d.HI);
        readField(r, "TR", d.TR);
        dataList.push_back(std::move(d));
    }
    return true;
}

// A row found with an empty column gives "", without falling back to US.
std::string LanguageEntity::getDataById(const std::string& key, const std::string& country) const {
    for (const auto& d : dataList)
        if (d.key == key) return d.column(country);
    return "";
}

}  // namespace bw
