// Finding the player's music folder the way the desktop names it, and listing
// the MP3 files in it with their titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Mp3Fixtures.h"
#include "mymusic/MusicFolder.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;
namespace fs = std::filesystem;

namespace {

// Checks MusicFolder from the text of a user-dirs file up to a scanned folder. fromUserDirs is fed
// plain strings, defaultFolder reads its variables through a callback so the process environment
// stays untouched, and scan walks a temporary tree built on disk. The environment test changes one
// setting at a time, so its expectations hold only in the order written.
TEST(MusicFolder, ReadsTheMusicFolderFromUserDirs) {
    struct Case {
        const char* text;
        const char* want;
    };
    // A commented-out entry does not count, leading blanks and a trailing carriage return are
    // tolerated, and the later of two entries wins. A relative path, an empty value or no entry
    // gives an empty string.
    const Case cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "/home/ana/Musik"},
        {"# XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_MUSIC_DIR=\"/srv/music\"\r\n",
         "/srv/music"},
        {"XDG_MUSIC_DIR=\"$HOME/A\"\nXDG_MUSIC_DIR=\"$HOME/B\"\n", "/home/ana/B"},
        {"XDG_MUSIC_DIR=\"relative/music\"\n", ""},
        {"XDG_MUSIC_DIR=\n", ""},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MusicFolder::fromUserDirs(c.text, "/home/ana"), c.want) << c.text;
}

TEST(MusicFolder, TheEnvironmentThenUserDirsThenHomeMusic) {
    TempDir home;
    fs::create_directories(home.path() + "/.config");
    std::map<std::string, std::string> env{{"HOME", home.path()}};
    // An unset variable reads as an empty string. The map is captured by reference, so each edit
    // below is seen by the next call.
    auto get = [&env](const char* n) {
        auto it = env.find(n);
        return it == env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(MusicFolder::defaultFolder(get), home.path() + "/Music");
    writeFile(home.path() + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    EXPECT_EQ(MusicFolder::defaultFolder(get), home.path() + "/Tunes");
    // No user-dirs file exists under this folder, and the one in .config is no longer consulted,
    // so the answer falls back to Music.
    env["XDG_CONFIG_HOME"] = home.path() + "/elsewhere";
    EXPECT_EQ(MusicFolder::defaultFolder(get), home.path() + "/Music");
    env["XDG_MUSIC_DIR"] = "/mnt/songs";
    EXPECT_EQ(MusicFolder::defaultFolder(get), "/mnt/songs");
}

TEST(MusicFolder, ListsTheMp3FilesWithTheirTitlesInPathOrder) {
    TempDir music;
    const std::string& m = music.path();
    fs::create_directories(m + "/Band/Album");
    // Two folders down is still listed below, five is not.
    fs::create_directories(m + "/a/b/c/d/e");
    writeFile(m + "/b_untagged.mp3", silentMp3(1));
    writeFile(m + "/A.MP3",
              id3v2(3, textFrame(3, "TIT2", 0, "Loud One") + textFrame(3, "TPE1", 0, "The Band")) + silentMp3(1));
    writeFile(m + "/Band/Album/03 Track.mp3", silentMp3(1) + id3v1("Third", "Band"));
    writeFile(m + "/cover.jpg", "not music");
    writeFile(m + "/notes.mp3.txt", "not music");
    writeFile(m + "/a/b/c/d/e/too_deep.mp3", silentMp3(1));
    fs::create_directories(m + "/folder.mp3");  // a folder named like a song is no song

    // The order is by bytes, not by alphabet: 'A' (65), 'B' (66), then 'b' (98).
    std::vector<MusicFile> files = MusicFolder::scan(m);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, m + "/A.MP3");
    EXPECT_EQ(files[0].title, "Loud One");
    EXPECT_EQ(files[0].artist, "The Band");
    EXPECT_EQ(files[1].path, m + "/Band/Album/03 Track.mp3");
    EXPECT_EQ(files[1].title, "Third");
    EXPECT_EQ(files[1].artist, "Band");
    EXPECT_EQ(files[2].title, "b_untagged");
    EXPECT_EQ(files[2].artist, "");

    EXPECT_TRUE(MusicFolder::scan(m + "/missing").empty());
}

}  // namespace
