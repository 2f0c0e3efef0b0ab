// The song recommendations "datas/recommendSong" (only the first row counts)
// and the choices built on them: the home screen's featured song, the
// settlement screen's list and the hot tab.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/SongListEntity.h"

namespace bw {

struct RecommendSongData {
    std::string language;
    std::string songs_0, songs_1, songs_2;  // song ids joined by "_"; songs_2 is the hot list

    static RecommendSongData fromJson(const nlohmann::json& row);
};

class RecommendSongEntity {
public:
    static RecommendSongEntity& getInstance();

    void init();
    void loadRows(const nlohmann::json& rows);
    // The first row, or null.
    const RecommendSongData* getData() const;
    // The song featured on the home screen: a locked recommended song, else a
    // locked other song, else a random entry of songs_1, else the first song.
    int getMainRecommendSong() const;
    // Locked recommended, locked others, unlocked recommended, unlocked others;
    // the whole catalogue when the recommendations cannot be used.
    std::vector<SongListData> getGameResultSongList() const;
    // The catalogue ids of songs_2 in order; empty when it cannot be read.
    std::vector<int> getHotList() const;
    static bool isRecommendSong(const std::vector<int>& list, int songId);
    // The ids of a "_"-joined text, empty parts skipped; none when a part is no integer.
    static std::optional<std::vector<int>> parseIds(const std::string& text);

    std::vector<RecommendSongData> dataList;

private:
    // songs_0, songs_1, songs_2 of the first row, in that order; none when unreadable.
    std::optional<std::vector<int>> recommendedIds() const;
};

}  // namespace bw
