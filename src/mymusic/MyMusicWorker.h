// The one thread that makes the player's songs, a file at a time, so that no
// decode or analysis ever runs on the frame thread. The frame thread hands it
// files and collects progress and results with poll(); stop() (also run by
// the destructor) cancels the file in work and joins the thread.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mymusic/OwnSongMaker.h"

namespace bw {

class MyMusicWorker {
public:
    struct Job {
        int id = 0;
        std::string path;
        int difficulty = 2;
    };
    struct Report {
        int id = 0;
        int difficulty = 0;    // of the job, when finished
        bool started = false;  // the file is being made; `progress` says how far
        float progress = 0;    // 0..1
        bool finished = false;
        OwnSongMap result;  // when finished
    };

    MyMusicWorker(std::string folder, OwnSongSteps steps = {});
    ~MyMusicWorker();
    MyMusicWorker(const MyMusicWorker&) = delete;
    MyMusicWorker& operator=(const MyMusicWorker&) = delete;

    void add(Job job);
    // Drops the waiting jobs (the one in work finishes).
    void clearWaiting();
    // What happened since the last poll: the latest progress of the file in work and every finished file.
    std::vector<Report> poll();
    void stop();
    bool busy() const;

private:
    void run();

    const std::string folder_;
    const OwnSongSteps steps_;
    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    std::vector<Report> reports_;
    int current_ = 0;
    float progress_ = 0;
    bool progressNew_ = false;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace bw
