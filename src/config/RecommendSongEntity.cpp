/*
 * Picks songs by crossing the recommendation row's id lists with the song catalogue and the
 * player's local song records. The "_"-joined texts are parsed again on every query, so nothing
 * derived has to be refreshed when the table is reloaded. For the featured song and the settlement
 * list, ids outside the catalogue are dropped unless the configuration allows withheld songs; the
 * unlock flag in the records then decides the order. An empty table counts as having no
 * recommendations, while a text that cannot be parsed sends the callers to their fallbacks.
 */
#include "config/RecommendSongEntity.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "config/TableInstance.h"
#include "config/TableJson.h"
#include "platform/core/Log.h"
#include "profile/Config.h"
#include "profile/GameData.h"
#include "util/RandomUtil.h"

namespace bw {
namespace {

bool canUseIllegal() { return Config::getConfigData().isCanUseIllegal != 0; }

// Also true for a row added with putOwnRow, because getDataBySongId searches those after the
// catalogue rows.
bool inCatalogue(int id) { return SongListEntity::getInstance().getDataBySongId(id) != nullptr; }

// 1 locked, 0 unlocked, -1 neither (no record, or a flag outside 0/1).
int lockState(int id) {
    const LocalSongData* r = GameData::getLocalSongData(id);
    if (!r) return -1;
    return r->isUnlock == 0 ? 1 : r->isUnlock == 1 ? 0 : -1;
}

}  // namespace

RecommendSongData RecommendSongData::fromJson(const nlohmann::json& r) {
    RecommendSongData d;
    TableJson::readString(r, "language", d.language);
    TableJson::readString(r, "songs_0", d.songs_0);
    TableJson::readString(r, "songs_1", d.songs_1);
    TableJson::readString(r, "songs_2", d.songs_2);
    return d;
}

RecommendSongEntity& RecommendSongEntity::getInstance() { return tableInstance<RecommendSongEntity>(); }

void RecommendSongEntity::init() {
    std::optional<nlohmann::json> rows = TableJson::readTable("recommendSong");
    // A table that cannot be read is passed on as an empty array, so loadRows still runs and
    // replaces the rows of an earlier load.
    loadRows(rows ? *rows : nlohmann::json::array());
}

void RecommendSongEntity::loadRows(const nlohmann::json& rows) {
    dataList = TableJson::rowsOf<RecommendSongData>(rows, "RecommendSongEntity.init");
}

const RecommendSongData* RecommendSongEntity::getData() const { return dataList.empty() ? nullptr : &dataList[0]; }

std::optional<std::vector<int>> RecommendSongEntity::parseIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // The bound is inclusive because start can equal the size, for an empty text or after a
    // closing "_"; that part is empty and skipped. For "12__7" the parts run 0 to 2 (12), 3 to 3
    // (skipped) and 4 to 5 (7); start then becomes 6, past the size of 5, and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            int id = 0;
            auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, id);
            // from_chars stops at the first character that does not fit, so "12a" yields 12 with
            // ptr short of the end; comparing ptr catches that, and ec catches a number too large
            // for int.
            if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
            ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

std::optional<std::vector<int>> RecommendSongEntity::recommendedIds() const {
    const RecommendSongData* d = getData();
    // An empty list, not nullopt: callers treat nullopt as unreadable and give up on the
    // recommendations.
    if (!d) return std::vector<int>{};
    std::vector<int> ids;
    for (const std::string* part : {&d->songs_0, &d->songs_1, &d->songs_2}) {
        std::optional<std::vector<int>> p = parseIds(*part);
        if (!p) return std::nullopt;
        ids.insert(ids.end(), p->begin(), p->end());
    }
    return ids;
}

bool RecommendSongEntity::isRecommendSong(const std::vector<int>& list, int songId) {
    return std::find(list.begin(), list.end(), songId) != list.end();
}

int RecommendSongEntity::getMainRecommendSong() const {
    const auto& catalogue = SongListEntity::getInstance().dataList;
    // Stays 0 when the catalogue has no rows.
    int fallback = catalogue.empty() ? 0 : catalogue[0].song_id;
    std::optional<std::vector<int>> read = recommendedIds();
    if (!read) {
        Log::error("RecommendSongEntity.getMainRecommendSong: the recommendations cannot be read");
        return fallback;
    }
    std::vector<int> list = *read;
    if (!canUseIllegal()) std::erase_if(list, [](int id) { return !inCatalogue(id); });
    // Only a song with a record and a flag of 0 counts as locked; one without a record is passed
    // over here and in the loop below.
    for (int id : list)
        if (lockState(id) == 1) return id;
    for (const SongListData& s : catalogue)
        if (!isRecommendSong(list, s.song_id) && lockState(s.song_id) == 1) return s.song_id;
    std::optional<std::vector<int>> second = parseIds(getData() ? getData()->songs_1 : "");
    if (second && !second->empty()) {
        int pick = (*second)[static_cast<size_t>(RandomUtil::getRandom(0, static_cast<int>(second->size()) - 1, 0))];
        // The draw is made from the unfiltered songs_1, so the pick is checked here; one that
        // fails leads to the fallback, not to a second draw.
        if (canUseIllegal() || inCatalogue(pick)) return pick;
    }
    return fallback;
}

std::vector<SongListData> RecommendSongEntity::getGameResultSongList() const {
    const auto& catalogue = SongListEntity::getInstance().dataList;
    try {
        std::optional<std::vector<int>> read = recommendedIds();
        if (!read) throw std::runtime_error("the recommendations cannot be read");
        std::vector<int> recommended = *read;
        if (!canUseIllegal()) std::erase_if(recommended, [](int id) { return !inCatalogue(id); });
        std::vector<int> others;
        for (const SongListData& s : catalogue)
            if (!isRecommendSong(recommended, s.song_id)) others.push_back(s.song_id);
        // Records are checked for both groups before anything is collected, so one missing record
        // switches to the whole catalogue instead of a shortened list.
        for (const std::vector<int>* ids : {&recommended, &others})
            for (int id : *ids)
                if (!GameData::getLocalSongData(id))
                    throw std::runtime_error("song " + std::to_string(id) + " has no record");
        std::vector<SongListData> out;
        auto append = [&](const std::vector<int>& ids, int wanted) {
            for (int id : ids) {
                if (lockState(id) != wanted) continue;
                const SongListData* row = SongListEntity::getInstance().getDataBySongId(id);
                // Reached only when withheld songs are allowed, since otherwise the filter above
                // has removed ids without a row.
                if (!row) throw std::runtime_error("song " + std::to_string(id) + " is not in the catalogue");
                out.push_back(*row);
            }
        };
        append(recommended, 1);
        append(others, 1);
        append(recommended, 0);
        append(others, 0);
        return out;
    } catch (const std::exception& e) {
        Log::error(std::string("RecommendSongEntity.getGameResultSongList: ") + e.what() +
                   "; showing the whole catalogue");
        return catalogue;
    }
}

std::vector<int> RecommendSongEntity::getHotList() const {
    const RecommendSongData* d = getData();
    std::optional<std::vector<int>> ids = parseIds(d ? d->songs_2 : "");
    if (!ids) {
        Log::error("RecommendSongEntity.getHotList: the hot list cannot be read");
        return {};
    }
    // Applied whatever the withheld-songs switch says, unlike the filters in the two methods
    // above.
    std::erase_if(*ids, [](int id) { return !inCatalogue(id); });
    return *ids;
}

}  // namespace bw
