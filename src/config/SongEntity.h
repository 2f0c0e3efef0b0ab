// A song's beat map: the shipped resource "datas/" + name, or for a hot-fix
// song the downloaded file <data folder>/download/ + name + ".json". Times are
// milliseconds in the file and seconds once loaded.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

struct SongData {
    int Index = 0;   // the element's place in the file when its own Index cannot be read
    float Time = 0;  // seconds once loaded
    int Type = 0;    // a BlockType value
    float Pos_x = 0;
    float Pos_y = 0;
    std::string Other;  // the parameter of the element's kind; empty when absent
    std::string roadLight;
    bool isOpenDoorLeft = true;
    int rowCount = 0;  // set while the level is built, never read from the file
    // The first field that does not hold a value of its kind ("element" when the
    // entry is no object at all), or null. Such an element cannot be played as written.
    const char* malformed = nullptr;
};

// Elements are shared: the level writes rowCount through them and every holder sees it.
using SongDataList = std::vector<std::shared_ptr<SongData>>;

class SongEntity {
public:
    // Past either a map is refused as a whole: no song is that long, and
    // reading it would hold the run up and take memory it needs.
    static constexpr size_t kMaxElements = 200000;
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

    static SongEntity& getInstance();
    void init() {}

    // Loads the beat map `songID` (a catalogue row's song_note) into songDataList
    // and answers it; empty (logged) when it is missing, unreadable, too large or badly named.
    const SongDataList& getSongData(const std::string& songID, int isHotFixed);
    // The elements of a beat map's JSON, times converted to seconds; empty (logged) when no array.
    static SongDataList parseSongData(const nlohmann::json& rows);
    // The same from the file's text, read without building the whole document.
    static SongDataList parseSongText(std::string_view text);
    // Whether `name` can only address a file directly inside its folder.
    static bool isPlainFileName(const std::string& name);

    SongDataList songDataList;
    // When set, every getSongData reads this file instead (the --beatmap option).
    std::string overrideFile;
};

}  // namespace bw
