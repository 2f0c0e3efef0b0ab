// The rows of the game's song table that the song tool works from.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace songsmith {

struct CatalogueSong {
    int songId = 0;
    std::string name;       // song_name
    std::string mp3;        // song_mp3: the audio's file name without extension
    std::string note;       // song_note: the beat map's file name without extension
    bool isLocal = true;    // audio shipped with the game
    bool isHotFix = false;  // beat map downloaded
    int difficulty = 1;
    int bpm = 0;                                // the tempo the game shows; 0 when the row has none
    double auditionStart = 0, auditionEnd = 0;  // preview window, seconds
};

class Catalogue {
public:
    // The songs of the table's JSON text; none with `error` when it is not a JSON
    // array of rows, or a row lacks a usable id, names or audition window.
    static std::optional<std::vector<CatalogueSong>> parse(std::string_view text, std::string& error);
    // Whether `name` is safe as a file name and a command argument: letters, digits, "_" and "-" only.
    static bool isPlainName(const std::string& name);
};

}  // namespace songsmith
