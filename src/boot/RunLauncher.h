// Starts the song asked for on the command line as the home screen's play
// button would, counts finished runs and quits when the command line says so.
#pragma once

namespace bw {

class Engine;

class RunLauncher {
public:
    RunLauncher(int songId, int runs, bool quitAfterRun) : songId_(songId), runs_(runs), quitAfterRun_(quitAfterRun) {}
    void tick(Engine& engine);
    int finishedRuns() const { return finished_; }

private:
    int songId_;
    int runs_;
    bool quitAfterRun_;
    bool started_ = false;
    bool inRun_ = false;
    int finished_ = 0;
};

}  // namespace bw
