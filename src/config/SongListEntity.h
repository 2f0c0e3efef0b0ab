// The song catalogue "datas/songlist_uitest". Withheld songs are dropped at
// load unless the build allows them (ConfigData::isCanUseIllegal).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

struct SongListData {
    int sortid = 0;
    int song_id = 0;
    std::string song_icon;
    std::string song_mp3;   // "Audios/song/" + this when isLocal, else downloaded as this + ".mp3"
    std::string song_note;  // beat map: "datas/" + this, or downloaded as this + ".json" when isHotFixSong
    std::string song_name;
    std::string song_act;
    int tag = 0;
    int bpm = 0;
    float offset_z = 0;
    std::string unlocktype;
    int isLocal = 1;
    int isIllegal = 0;
    int isHotFixSong = 0;
    std::string audition;  // preview window "start_end" in seconds
    int hp = 0;
    int difficulty = 1;
    int scene = 1;
    float song_time = 0;

    static SongListData fromJson(const nlohmann::json& row);
};

class SongListEntity {
public:
    // The catalogue of the live game, loaded on first call.
    static SongListEntity& getInstance();

    void init();
    // Re-reads the table (after the remote switches changed) and replaces dataList.
    void loadJsonData();
    // Replaces dataList with the rows of `rows`, withheld songs dropped unless allowed.
    void loadRows(const nlohmann::json& rows);

    // The first row of that song, or null; valid until the table is loaded again.
    const SongListData* getDataBySongId(int songId) const;
    // Field `type` (1-based) of the song's unlock string; 0 when absent.
    int checkUnlockType(int songId, int type) const;

    // Adds or replaces a song made from the player's own music: found by id like a
    // catalogue row, never listed with them, kept when the table is loaded again.
    void putOwnRow(const SongListData& row);

    std::vector<SongListData> dataList;
    std::deque<SongListData> ownRows;  // a deque: rows already handed out stay where they are
};

}  // namespace bw
