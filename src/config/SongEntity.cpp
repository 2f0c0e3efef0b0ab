/*
 * Loads one beat map at a time into songDataList, from a command-line file, the shipped table or a
 * downloaded file, tried in that order of precedence. Both text files and shipped tables end in
 * parseSongData, the one place where times change unit. Each getSongData call replaces the
 * previous list, and the reference it returns is to that same member.
 */
#include "config/SongEntity.h"

#include <filesystem>

#include "config/TableInstance.h"
#include "config/TableJson.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "util/MyFileUtil.h"

namespace bw {

SongData SongData::fromJson(const nlohmann::json& r) {
    SongData d;
    TableJson::readInt(r, "Index", d.Index);
    TableJson::readFloat(r, "Time", d.Time);
    TableJson::readInt(r, "Type", d.Type);
    TableJson::readFloat(r, "Pos_x", d.Pos_x);
    TableJson::readFloat(r, "Pos_y", d.Pos_y);
    TableJson::readString(r, "Other", d.Other);
    TableJson::readString(r, "roadLight", d.roadLight);
    TableJson::readBool(r, "isOpenDoorLeft", d.isOpenDoorLeft);
    return d;
}

SongEntity& SongEntity::getInstance() { return tableInstance<SongEntity>(); }

bool SongEntity::isPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    // The explicit length 3 keeps the zero byte in the search set; without it the literal would
    // end after the backslash. Together with the leading-dot test above, this refuses "..", "a/b"
    // and hidden names.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

SongDataList SongEntity::parseSongData(const nlohmann::json& rows) {
    SongDataList out;
    for (SongData& d : TableJson::rowsOf<SongData>(rows, "SongEntity.getSongData")) {
        // Milliseconds to seconds: 1500 in the file becomes 1.5. Rows from fromJson alone are
        // still in milliseconds.
        d.Time /= 1000.0f;
        out.push_back(std::make_shared<SongData>(std::move(d)));
    }
    return out;
}

SongDataList SongEntity::parseSongText(std::string_view text) {
    std::optional<nlohmann::json> rows = TableJson::parseArray(text, "SongEntity.getSongData");
    return rows ? parseSongData(*rows) : SongDataList{};
}

const SongDataList& SongEntity::getSongData(const std::string& songID, int isHotFixed) {
    Log::info("SongEntity.getSongData: " + songID);
    // Cleared before any source is tried, so each early return below answers an empty list and
    // never the previous song's elements.
    songDataList.clear();
    if (!overrideFile.empty()) {
        // A beat map chosen on the command line replaces whatever the song names.
        Log::info("SongEntity.getSongData: playing the beat map " + overrideFile);
        std::error_code ec;
        if (std::filesystem::is_regular_file(overrideFile, ec))
            songDataList = parseSongText(MyFileUtil::ReadFileByLine(overrideFile));
        else
            Log::error("SongEntity.getSongData: no beat-map file " + overrideFile);
        return songDataList;
    }
    // The name becomes part of a file path: it must not reach outside its folder.
    if (!isPlainFileName(songID)) {
        Log::error("SongEntity.getSongData: '" + songID + "' is not a beat-map name");
        return songDataList;
    }
    // Any value other than 1 means a shipped song, whose name readTable completes to a resource
    // path.
    if (isHotFixed != 1) {
        std::optional<nlohmann::json> rows = TableJson::readTable(songID);
        if (rows) songDataList = parseSongData(*rows);
        return songDataList;
    }
    std::string file = Engine::current().dataDir() + "/download/" + songID + ".json";
    std::error_code ec;
    // The error_code overload reports a file system failure as false instead of throwing, so it is
    // treated like a missing download.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::info("SongEntity.getSongData: " + songID + ".json is not downloaded yet");
        return songDataList;
    }
    songDataList = parseSongText(MyFileUtil::ReadFileByLine(file));
    return songDataList;
}

}  // namespace bw
