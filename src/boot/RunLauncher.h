// Starts the song asked for on the command line as the home screen's play
// button would, counts finished runs and quits when the command line says so.
#pragma once

namespace bw {

class Engine;

class RunLauncher {
public:
    // Exit status when the song asked for is not in the catalogue: a bad command line.
    static constexpr int kUnknownSong = 2;
    // Exit status when the song asked for went back home before its level was built.
    static constexpr int kSongNotLoaded = 1;

    RunLauncher(int songId, int runs, bool quitAfterRun) : songId_(songId), runs_(runs), quitAfterRun_(quitAfterRun) {}
    void tick(Engine& engine);
    // With a song and a number of runs the same song is played each time: once the
    // settlement has been read, this starts it again. False when no run is due.
    // A run of another song that the game starts by itself (a new player's guided
    // songs) is played through but not counted.
    bool playAgain();
    bool repeatsSong() const { return songId_ > 0 && runs_ > 0; }
    int finishedRuns() const { return finished_; }
    // 0 unless the launcher ended the game because the command line could not be carried out.
    int exitStatus() const { return exitStatus_; }

private:
    void fail(Engine& engine, int status);

    int songId_;
    int runs_;
    bool quitAfterRun_;
    bool started_ = false;
    bool inRun_ = false;
    int loadingSong_ = 0;  // the song this run is loading or playing
    int levelSong_ = 0;    // the song of the level built in this run, 0 before there is one
    int finished_ = 0;
    int exitStatus_ = 0;
};

}  // namespace bw
