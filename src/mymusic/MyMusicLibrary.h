// The player's own songs as the game holds them: the files of the music
// folder, where each stands (waiting, being made, ready, or why it cannot be
// played), and the catalogue rows through which a ready one is played like
// any song. Lives in the game; its worker thread is joined when the game ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/SongListEntity.h"
#include "mymusic/MusicFolder.h"
#include "mymusic/MyMusicWorker.h"
#include "mymusic/OwnSongMaker.h"

namespace bw {

struct OwnSong {
    enum class State { Waiting, Analysing, Ready, Refused };
    int songId = 0;
    MusicFile file;
    State state = State::Waiting;
    float progress = 0;
    std::string reasonKey;
    OwnSongMap map;
    int queuedDifficulty = 0;  // the difficulty the worker is making it for; 0 = not queued
    uint64_t stamp = 0;        // the file's size and time when it was listed
};

class MyMusicLibrary {
public:
    static constexpr int kDefaultDifficulty = 2;

    static MyMusicLibrary& get();

    // The folder to list: the command line's, else the desktop's music folder.
    void setFolder(const std::string& folder);
    const std::string& folder();
    // Lists the folder again and queues every song that is not ready.
    void refresh();
    // Collects the worker's news; called every frame while the list is on screen.
    // Answers the ids of the songs that changed (empty when none did).
    std::vector<int> update();
    bool busy() const;

    const std::vector<OwnSong>& songs() const { return songs_; }
    const OwnSong* find(int songId) const;

    // The player's difficulty for own songs, 1..3 (stored).
    static int difficulty();
    void setDifficulty(int difficulty);

    // The catalogue row that plays `map` (Ready), put where the game finds songs by id.
    static SongListData rowFor(int songId, const MusicFile& file, const OwnSongMap& map, int difficulty);
    static void putRow(int songId, const MusicFile& file, const OwnSongMap& map, int difficulty);

    // For checks: the steps the worker runs.
    void setSteps(OwnSongSteps steps);

private:
    void queue(OwnSong& song);
    MyMusicWorker& worker();

    std::string folder_;
    std::vector<OwnSong> songs_;
    OwnSongSteps steps_;
    std::unique_ptr<MyMusicWorker> worker_;
    int nextId_ = 0;  // a file keeps its id while the game runs, so a late report finds its file
};

}  // namespace bw
