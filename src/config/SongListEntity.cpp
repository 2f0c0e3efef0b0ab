/*
 * Loads the song catalogue and answers lookups by song id, with the player's own songs kept in a
 * second list. A load replaces dataList and leaves ownRows alone. Lookups search dataList first,
 * so a catalogue row hides an own row with the same id. The switch for withheld songs is read
 * during the load, so a change to it takes effect only when the table is loaded again.
 */
#include "config/SongListEntity.h"

#include "config/TableInstance.h"
#include "config/TableJson.h"
#include "config/UnlockString.h"
#include "profile/Config.h"

namespace bw {
namespace {

constexpr const char* kTable = "songlist_uitest";

}  // namespace

SongListData SongListData::fromJson(const nlohmann::json& r) {
    SongListData d;
    TableJson::readInt(r, "sortid", d.sortid);
    TableJson::readInt(r, "song_id", d.song_id);
    TableJson::readString(r, "song_icon", d.song_icon);
    TableJson::readString(r, "song_mp3", d.song_mp3);
    TableJson::readString(r, "song_note", d.song_note);
    TableJson::readString(r, "song_name", d.song_name);
    TableJson::readString(r, "song_act", d.song_act);
    TableJson::readInt(r, "tag", d.tag);
    TableJson::readInt(r, "bpm", d.bpm);
    TableJson::readFloat(r, "offset_z", d.offset_z);
    TableJson::readString(r, "unlocktype", d.unlocktype);
    TableJson::readInt(r, "isLocal", d.isLocal);
    TableJson::readInt(r, "isIllegal", d.isIllegal);
    TableJson::readInt(r, "isHotFixSong", d.isHotFixSong);
    TableJson::readString(r, "audition", d.audition);
    TableJson::readInt(r, "hp", d.hp);
    TableJson::readInt(r, "difficulty", d.difficulty);
    TableJson::readInt(r, "scene", d.scene);
    TableJson::readFloat(r, "song_time", d.song_time);
    return d;
}

SongListEntity& SongListEntity::getInstance() { return tableInstance<SongListEntity>(); }

void SongListEntity::init() { loadJsonData(); }

void SongListEntity::loadJsonData() {
    std::optional<nlohmann::json> rows = TableJson::readTable(kTable);
    // An unreadable table becomes an empty array, so the previous rows are replaced in that case
    // too.
    loadRows(rows ? *rows : nlohmann::json::array());
}

void SongListEntity::loadRows(const nlohmann::json& rows) {
    dataList = TableJson::rowsOf<SongListData>(rows, "SongListEntity.loadJsonData");
    // Only a flag of exactly 1 marks a row as withheld.
    if (Config::getConfigData().isCanUseIllegal == 0)
        std::erase_if(dataList, [](const SongListData& d) { return d.isIllegal == 1; });
}

const SongListData* SongListEntity::getDataBySongId(int songId) const {
    for (const auto& d : dataList)
        if (d.song_id == songId) return &d;
    for (const auto& d : ownRows)
        if (d.song_id == songId) return &d;
    return nullptr;
}

void SongListEntity::putOwnRow(const SongListData& row) {
    for (auto& d : ownRows)
        if (d.song_id == row.song_id) {
            // Overwrites the row in place, so pointers handed out earlier by getDataBySongId stay
            // valid and show the new contents.
            d = row;
            return;
        }
    ownRows.push_back(row);
}

// An unknown song answers 0, just as an absent field does, so callers cannot tell the two apart.
int SongListEntity::checkUnlockType(int songId, int type) const {
    const SongListData* d = getDataBySongId(songId);
    return d ? UnlockString::field(d->unlocktype, type) : 0;
}

}  // namespace bw
