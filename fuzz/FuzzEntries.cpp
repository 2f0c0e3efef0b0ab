/*
 * Feeds arbitrary bytes to the readers of config tables, beat maps and stored records, and aborts
 * when an accepted result breaks a rule. Each entry point views the buffer as text. Input that a
 * reader refuses is a normal outcome and passes quietly. Tables and beat maps first make sure a
 * game is live, while the record checks run without one.
 */
#include "FuzzEntries.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "boot/GameBoot.h"
#include "config/CarEntity.h"
#include "config/ChestEntity.h"
#include "config/LevelEntity.h"
#include "config/ListItemEntity.h"
#include "config/PaintEntity.h"
#include "config/RecommendSongEntity.h"
#include "config/SongEntity.h"
#include "config/SongListEntity.h"
#include "config/StickerEntity.h"
#include "config/TableJson.h"
#include "config/UnlockString.h"
#include "config/WheelEntity.h"
#include "frame/Game.h"
#include "platform/core/Log.h"
#include "profile/LocalCarData.h"
#include "profile/LocalPaintData.h"
#include "profile/LocalSongData.h"
#include "profile/LocalStickerData.h"
#include "profile/LocalWheelData.h"
#include "profile/RecordText.h"

namespace bw::fuzz {
namespace {

// Aborts directly instead of using assert, so the rules still hold in builds that define NDEBUG.
void check(bool ok) {
    if (!ok) std::abort();
}

// The tables reach the live game (switches, single instances); a fuzzer
// process has none, so it gets one quiet game for its whole life.
void ensureGame() {
    if (Game::currentOrNull()) return;
    static std::unique_ptr<Game> game;
    Log::setStderr(false);
    GameOptions o;
    o.engine.headless = true;
    o.engine.dataDir = (std::filesystem::temp_directory_path() / "beatway-fuzz").string();
    o.engine.assetsDir = o.engine.dataDir;
    game = std::make_unique<Game>(o);
    composeGame(*game);
}

// Borrows the buffer without copying or needing a terminating zero, so the view must not outlive
// the call.
std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Fills a fresh entity for each call, so the object checked starts with no rows from an earlier
// input.
template <class Entity>
Entity loaded(const nlohmann::json& rows) {
    Entity e;
    e.loadRows(rows);
    return e;
}

// Compares fields, not text, so input that toStored would spell differently still passes. A record
// whose own output is refused aborts.
template <class T>
void roundTrip(std::string_view stored) {
    std::optional<T> r = T::fromStored(stored);
    if (!r) return;
    std::optional<T> again = T::fromStored(r->toStored());
    check(again && again->toFields() == r->toFields());
}

}  // namespace

void tableText(const uint8_t* data, size_t size) {
    ensureGame();
    std::optional<nlohmann::json> rows = TableJson::parseArray(text(data, size), "fuzz");
    if (!rows) return;
    // The same rows go into every table below, so loaders also meet rows shaped for another table.
    SongListEntity songs = loaded<SongListEntity>(*rows);
    for (const SongListData& s : songs.dataList)
        for (int pos = 0; pos <= 5; ++pos) songs.checkUnlockType(s.song_id, pos);
    CarEntity cars = loaded<CarEntity>(*rows);
    // The sorted list may leave cars out but never outgrow the full one, and holds only qualities
    // 1 to 4.
    check(cars.dataSortList.size() <= cars.dataList.size());
    for (const CarData& c : cars.dataSortList) check(c.quality >= 1 && c.quality <= 4);
    loaded<PaintEntity>(*rows);
    loaded<StickerEntity>(*rows);
    loaded<WheelEntity>(*rows);
    LevelEntity levels = loaded<LevelEntity>(*rows);
    levels.getMaxLevelExp();
    loaded<ListItemEntity>(*rows);
    ChestEntity chests = loaded<ChestEntity>(*rows);
    for (int chest = 0; chest <= 5; ++chest) chests.getRandomItem(chest);
    for (int r : {1, 500, 1000}) ChestEntity::pickItem(chests.dataList, r);
    RecommendSongEntity rec = loaded<RecommendSongEntity>(*rows);
    for (const RecommendSongData& d : rec.dataList)
        for (const std::string* s : {&d.songs_0, &d.songs_1, &d.songs_2}) RecommendSongEntity::parseIds(*s);
}

void beatMapText(const uint8_t* data, size_t size) {
    ensureGame();
    SongDataList map = SongEntity::parseSongText(text(data, size));
    for (const auto& e : map) {
        // Must come before the two checks below, which dereference the element.
        check(e != nullptr);
        check(std::isfinite(e->Time));
        check(e->rowCount == 0);
    }
}

void recordText(const uint8_t* data, size_t size) {
    std::string_view stored = text(data, size);
    for (size_t count = 1; count <= 6; ++count) {
        std::optional<std::vector<int32_t>> fields = RecordText::split(stored, count);
        if (!fields) continue;
        check(fields->size() == count);
        // Compares optionals, so a refused second split fails too. With count 3, three accepted
        // numbers must join into text that splits into the same three.
        check(RecordText::split(RecordText::join(*fields), count) == fields);
    }
    roundTrip<LocalSongData>(stored);
    roundTrip<LocalCarData>(stored);
    roundTrip<LocalPaintData>(stored);
    roundTrip<LocalStickerData>(stored);
    roundTrip<LocalWheelData>(stored);
    for (int pos = 0; pos <= 5; ++pos) UnlockString::field(std::string(stored), pos);
}

}  // namespace bw::fuzz
