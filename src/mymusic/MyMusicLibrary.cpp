/*
 * Keeps the list of own songs in step with the music folder, the chosen difficulty and the worker
 * thread. refresh() matches the files on disk with the songs already known, queue() hands a song
 * to the worker, and update() brings the reports back and gives a finished song its catalogue row.
 * `queuedDifficulty` ties these together: it marks a song as handed over, so it has to be reset
 * whenever the worker's queue is dropped. The song list itself is touched only by the calling
 * thread.
 */
#include "mymusic/MyMusicLibrary.h"

#include <algorithm>

#include "frame/Game.h"
#include "mymusic/OwnSongRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"

namespace bw {
namespace {

constexpr const char* kDifficultyKey = "mymusic_difficulty";
constexpr int kScenes = 6;

std::string downloadFolder() { return Engine::current().dataDir() + "/download"; }

}  // namespace

MyMusicLibrary& MyMusicLibrary::get() { return gameState<MyMusicLibrary>(); }

void MyMusicLibrary::setFolder(const std::string& folder) { folder_ = folder; }

const std::string& MyMusicLibrary::folder() {
    if (folder_.empty()) folder_ = MusicFolder::defaultFolder();
    return folder_;
}

// Has to come before the first song is queued: the worker gets its steps when it is created and
// keeps them.
void MyMusicLibrary::setSteps(OwnSongSteps steps) { steps_ = std::move(steps); }

MyMusicWorker& MyMusicLibrary::worker() {
    if (!worker_) worker_ = std::make_unique<MyMusicWorker>(downloadFolder(), steps_);
    return *worker_;
}

int MyMusicLibrary::difficulty() {
    int d = LocalDataScript::getLocalData<int32_t>(kDifficultyKey, kDefaultDifficulty);
    // A stored value outside the range is read as the default, so callers can rely on 1 to
    // kDifficulties.
    return d >= 1 && d <= OwnSongMaker::kDifficulties ? d : kDefaultDifficulty;
}

void MyMusicLibrary::setDifficulty(int d) {
    if (d < 1 || d > OwnSongMaker::kDifficulties || d == difficulty()) return;
    LocalDataScript::setLocalData<int32_t>(kDifficultyKey, d);
    // The maps of every difficulty are made together, so this is quick for songs made before.
    if (worker_) worker_->clearWaiting();
    for (OwnSong& s : songs_) {
        // Other refusals do not depend on the difficulty, so only a song without a map for the old
        // one gets another try.
        if (s.state == OwnSong::State::Refused && s.reasonKey != "mymusic_no_map") continue;
        if (s.state == OwnSong::State::Analysing) continue;  // re-queued when it finishes
        s.queuedDifficulty = 0;
        queue(s);
    }
}

void MyMusicLibrary::refresh() {
    std::vector<std::string> paths = MusicFolder::list(folder());
    // Dropped before the songs are gone through, so that those queued again below are not in the
    // queue twice.
    if (worker_) worker_->clearWaiting();
    std::vector<OwnSong> next;
    next.reserve(paths.size());
    for (const std::string& path : paths) {
        auto known = std::find_if(songs_.begin(), songs_.end(), [&](const OwnSong& s) { return s.file.path == path; });
        const uint64_t stamp = MusicFolder::stamp(path);
        // An unchanged file keeps its tags and its state: only new and edited files are opened.
        if (known != songs_.end() && known->stamp == stamp && stamp != 0 &&
            (known->state == OwnSong::State::Ready || known->state == OwnSong::State::Refused)) {
            next.push_back(*known);
            next.back().queuedDifficulty = 0;  // a check still waiting was dropped with the queue
            continue;
        }
        OwnSong s;
        if (known != songs_.end()) {
            s = *known;
            // A song in work keeps its mark: queue() then returns early if the difficulty still
            // fits, and the running job's report finds the song by its unchanged id.
            if (s.state != OwnSong::State::Analysing) s.queuedDifficulty = 0;
        } else {
            // The counter only grows, so the id of a file that has vanished is not given to
            // another while the game runs.
            s.songId = OwnSongRules::kFirstId + nextId_++;
        }
        s.file = MusicFolder::describe(path);
        s.stamp = stamp;
        next.push_back(std::move(s));
        queue(next.back());  // `next` has room for every path: the element stays where it is
    }
    songs_ = std::move(next);
    Log::info("MyMusicLibrary: " + std::to_string(songs_.size()) + " MP3 files in " + folder());
}

void MyMusicLibrary::queue(OwnSong& s) {
    if (s.queuedDifficulty == difficulty()) return;
    // A ready song stays playable while the worker checks that its file is unchanged.
    const bool stillReady = s.state == OwnSong::State::Ready &&
                            s.map.mapName == OwnSongMaker::mapName(s.map.md5, difficulty());
    if (!stillReady) {
        s.state = OwnSong::State::Waiting;
        s.progress = 0;
    }
    s.queuedDifficulty = difficulty();
    worker().add({s.songId, s.file.path, s.queuedDifficulty});
}

std::vector<int> MyMusicLibrary::update() {
    std::vector<int> changed;
    if (!worker_) return changed;
    for (MyMusicWorker::Report& r : worker_->poll()) {
        auto it = std::find_if(songs_.begin(), songs_.end(), [&](const OwnSong& s) { return s.songId == r.id; });
        // The file left the folder while its job was running; the report is dropped.
        if (it == songs_.end()) continue;
        OwnSong& s = *it;
        if (std::find(changed.begin(), changed.end(), s.songId) == changed.end()) changed.push_back(s.songId);
        if (!r.finished) {
            // A ready song is only being checked again, so progress must not take it out of play.
            if (s.state == OwnSong::State::Ready) continue;
            s.state = OwnSong::State::Analysing;
            s.progress = std::clamp(r.progress, 0.0f, 1.0f);
            continue;
        }
        const int madeFor = r.difficulty;
        // The job is over, so the mark is cleared before queue() may hand the song over again.
        s.queuedDifficulty = 0;
        s.map = r.result;
        if (r.result.state == OwnSongMap::State::Cancelled) {
            s.state = OwnSong::State::Waiting;
        } else if (r.result.state == OwnSongMap::State::Ready) {
            s.state = OwnSong::State::Ready;
            s.progress = 1;
            s.reasonKey.clear();
            putRow(s.songId, s.file, s.map, madeFor);
        } else {
            s.state = OwnSong::State::Refused;
            s.reasonKey = r.result.reasonKey;
            Log::info("MyMusicLibrary: " + s.file.path + " cannot be played: " + r.result.detail);
        }
        // The difficulty changed while the song was being made. If it was made for 2 and 3 is now
        // chosen, the row for 2 is put first, then the song is queued for 3.
        if (madeFor != difficulty() && s.state != OwnSong::State::Refused) queue(s);
    }
    return changed;
}

bool MyMusicLibrary::busy() const { return worker_ && worker_->busy(); }

const OwnSong* MyMusicLibrary::find(int songId) const {
    for (const OwnSong& s : songs_)
        if (s.songId == songId) return &s;
    return nullptr;
}

// `map` needs its checksum, since the scene comes from the first four hex digits: "00ff" is 255,
// 255 % 6 is 3, and the scene is 4. Tempo is rounded to the nearest whole number, so 127.6 becomes
// 128.
SongListData MyMusicLibrary::rowFor(int songId, const MusicFile& file, const OwnSongMap& map, int difficulty) {
    SongListData row;
    row.sortid = 0;
    row.song_id = songId;
    row.song_icon = "";
    row.song_mp3 = map.audioName;
    row.song_note = map.mapName;
    row.song_name = file.title;
    row.song_act = file.artist;
    row.unlocktype = "1&0&0&0";
    row.isLocal = 0;
    row.isHotFixSong = 1;  // map and audio are read from the download folder
    row.bpm = static_cast<int>(map.bpm + 0.5);
    row.hp = 3;
    row.difficulty = difficulty;
    // The same file is always driven through the same scenery.
    row.scene = 1 + static_cast<int>(std::stoul(map.md5.substr(0, 4), nullptr, 16) % kScenes);
    row.song_time = static_cast<float>(map.seconds);
    return row;
}

void MyMusicLibrary::putRow(int songId, const MusicFile& file, const OwnSongMap& map, int difficulty) {
    SongListEntity::getInstance().putOwnRow(rowFor(songId, file, map, difficulty));
}

}  // namespace bw
