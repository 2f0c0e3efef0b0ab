// The folder of the player's music and the MP3 files in it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bw {

struct MusicFile {
    std::string path;
    std::string title;   // from the tags, else the file name without ".mp3"
    std::string artist;  // from the tags; empty when they name none
};

class MusicFolder {
public:
    // Bounds of one scan: a music folder holds songs, not a whole disk.
    static constexpr size_t kMaxFiles = 2000;
    static constexpr int kMaxDepth = 4;
    // Bytes read from the start of each file for its tags.
    static constexpr size_t kTagBytes = 256 * 1024;

    using Env = std::function<std::string(const char*)>;  // "" when unset

    // $XDG_MUSIC_DIR, else XDG_MUSIC_DIR of the desktop's user-dirs.dirs, else ~/Music.
    static std::string defaultFolder(const Env& env);
    static std::string defaultFolder();
    // The value of XDG_MUSIC_DIR in the text of a user-dirs.dirs file, "$HOME" expanded; "" when absent.
    static std::string fromUserDirs(const std::string& text, const std::string& home);

    // The MP3 files (by extension, any case) under `folder`, sorted by path; titles from their tags.
    static std::vector<MusicFile> scan(const std::string& folder);
    // The same paths without opening the files.
    static std::vector<std::string> list(const std::string& folder);
    // Size and modification time of a file in one number that changes when either does; 0 when it cannot be read.
    static uint64_t stamp(const std::string& path);
    // Title and artist of one file.
    static MusicFile describe(const std::string& path);
};

}  // namespace bw
