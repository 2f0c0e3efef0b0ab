/*
 * Makes queued songs one after another on a background thread and holds the outcome until the
 * frame thread polls for it. `mu_` guards the queue, the reports and the progress fields, but is
 * held only for short handovers and not while a song is being made. `cancel_` is atomic because
 * the work in progress reads it without that lock.
 */
#include "mymusic/MyMusicWorker.h"

#include "platform/core/Log.h"

namespace bw {

MyMusicWorker::MyMusicWorker(std::string folder, OwnSongSteps steps)
    : folder_(std::move(folder)), steps_(std::move(steps)) {}

MyMusicWorker::~MyMusicWorker() { stop(); }

void MyMusicWorker::add(Job job) {
    std::lock_guard<std::mutex> lock(mu_);
    // After stop() a job is dropped without a report.
    if (stopping_) return;
    waiting_.push_back(std::move(job));
    // Started with the first file, so a player who never opens the list never has the thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void MyMusicWorker::clearWaiting() {
    std::lock_guard<std::mutex> lock(mu_);
    waiting_.clear();
}

std::vector<MyMusicWorker::Report> MyMusicWorker::poll() {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<Report> out = std::move(reports_);
    reports_.clear();
    // 0 in `current_` means idle, so a job's id must not be 0. Only the latest progress is told,
    // after the finished reports.
    if (current_ != 0 && progressNew_) {
        Report r;
        r.id = current_;
        r.started = true;
        r.progress = progress_;
        out.push_back(r);
        progressNew_ = false;
    }
    return out;
}

bool MyMusicWorker::busy() const {
    std::lock_guard<std::mutex> lock(mu_);
    return current_ != 0 || !waiting_.empty();
}

void MyMusicWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stopping_ = true;
        waiting_.clear();
        cancel_ = true;
        wake_.notify_all();
    }
    // Joined outside the lock, because run() needs `mu_` to finish its job and see `stopping_`. A
    // second call finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

void MyMusicWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mu_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
            current_ = job.id;
            progress_ = 0;
            progressNew_ = true;
        }
        beats::AnalyseWatch watch;
        watch.cancel = &cancel_;
        watch.progress = [this](float p) {
            // Called from inside make(), so make() must run with `mu_` free or this would
            // deadlock.
            std::lock_guard<std::mutex> lock(mu_);
            progress_ = p;
            progressNew_ = true;
        };
        Report done;
        done.id = job.id;
        done.difficulty = job.difficulty;
        done.finished = true;
        try {
            done.result = OwnSongMaker::make(job.path, job.difficulty, folder_, watch, steps_);
        } catch (const std::exception& e) {
            // No operation throws to its caller; one that does here must not end the game.
            Log::error(std::string("MyMusicWorker: ") + e.what());
            done.result.reasonKey = "mymusic_undecodable";
            done.result.detail = e.what();
        }
        std::lock_guard<std::mutex> lock(mu_);
        // Cleared under the same lock that stores the report, so once busy() turns false the last
        // report is ready for poll().
        current_ = 0;
        progressNew_ = false;
        reports_.push_back(std::move(done));
    }
}

}  // namespace bw
