#include "mymusic/OwnSongMaker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "mymusic/Mp3Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Md5.h"
#include "util/MyFileUtil.h"

namespace bw {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "mymusic-";

std::string version() { return "-v" + std::to_string(beats::kMapMakerVersion); }

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return !in.bad();
}

// A map file that a crash or a full disk cut short is no map: it is made again.
bool isUsableMap(const std::string& path) {
    std::string text;
    if (!readWhole(path, text)) return false;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_array() && !j.empty();
}

bool store(const std::string& path, const std::string& bytes) {
    std::string why;
    int err = 0;
    if (MyFileUtil::writeWholeFile(path, bytes, why, err) == MyFileUtil::WholeWrite::Stored) return true;
    Log::error("OwnSongMaker: cannot write " + fs::path(path).filename().string() + ": " + why);
    return false;
}

// The run plays the song from the data folder, as it plays a downloaded one. A link to the
// player's own file keeps a whole music library from being stored twice; where no link
// can be made (a file system without them), a copy serves.
bool keepAudio(const std::string& source, const std::string& target, const std::string& bytes) {
    std::error_code ec;
    fs::remove(target, ec);
    const fs::path absolute = fs::absolute(source, ec);
    if (!ec) fs::create_symlink(absolute, target, ec);
    return !ec || store(target, bytes);
}

// The data folder's audio for `source` is in place: a link to it, or a copy of its size.
bool hasAudio(const std::string& source, const std::string& target, uintmax_t size) {
    std::error_code ec;
    if (fs::is_symlink(target, ec)) return fs::read_symlink(target, ec) == fs::absolute(source, ec) && !ec;
    return fs::file_size(target, ec) == size && !ec;
}

}  // namespace

uint64_t OwnSongMaker::seedOf(const std::string& md5) {
    uint64_t seed = 0;
    for (size_t i = 0; i < 16 && i < md5.size(); ++i) {
        char c = md5[i];
        seed = seed << 4 | static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return seed;
}

namespace {

OwnSongMap refused(OwnSongMap m, const char* key, std::string detail) {
    m.state = OwnSongMap::State::Refused;
    m.reasonKey = key;
    m.detail = std::move(detail);
    return m;
}

// A refusal that only a changed file can lift is kept, so the file is not analysed at every start.
void keepRefusal(const std::string& folder, const OwnSongMap& m) {
    store(folder + "/" + OwnSongMaker::refusalName(m.md5), m.reasonKey + "\n" + m.detail);
}

bool readRefusal(const std::string& folder, OwnSongMap& m) {
    std::string text;
    if (!readWhole(folder + "/" + OwnSongMaker::refusalName(m.md5), text)) return false;
    size_t nl = text.find('\n');
    std::string key = text.substr(0, nl);
    // Only the keys this maker writes are taken back; anything else is read as no refusal.
    static const char* kKept[] = {"mymusic_undecodable", "mymusic_no_tempo", "mymusic_no_map"};
    for (const char* k : kKept)
        if (key == k) {
            m.state = OwnSongMap::State::Refused;
            m.reasonKey = k;
            m.detail = nl == std::string::npos ? "" : text.substr(nl + 1, 300);
            return true;
        }
    return false;
}

}  // namespace

std::string OwnSongMaker::audioName(const std::string& md5) { return kPrefix + md5; }

std::string OwnSongMaker::mapName(const std::string& md5, int difficulty) {
    return kPrefix + md5 + version() + "-d" + std::to_string(difficulty);
}

std::string OwnSongMaker::refusalName(const std::string& md5) { return kPrefix + md5 + version() + ".refused"; }

bool OwnSongMaker::screen(std::string_view bytes, OwnSongMap& m) {
    const Mp3Probe probe = Mp3Probe::of(bytes);
    m.seconds = probe.seconds;
    if (!probe.isMp3)
        m = refused(m, "mymusic_not_mp3", "not an MP3 file");
    else if (probe.truncated)
        m = refused(m, "mymusic_truncated", "the file is cut off");
    else if (probe.seconds < kMinSeconds)
        m = refused(m, "mymusic_too_short", "shorter than 30 s");
    else if (probe.seconds > kMaxSeconds)
        m = refused(m, "mymusic_too_long", "longer than 15 minutes");
    else
        return true;
    return false;
}

OwnSongMap OwnSongMaker::make(const std::string& path, int difficulty, const std::string& folder,
                              const beats::AnalyseWatch& watch, const OwnSongSteps& steps) {
    OwnSongMap m;
    difficulty = std::clamp(difficulty, 1, kDifficulties);
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return refused(m, "mymusic_unreadable", "cannot read the file");
    if (size > kMaxFileBytes) return refused(m, "mymusic_too_long", "the file is larger than any song we play");
    std::string bytes;
    if (!readWhole(path, bytes)) return refused(m, "mymusic_unreadable", "cannot read the file");

    if (!screen(bytes, m)) return m;

    m.md5 = md5Hex(bytes);
    if (m.md5.size() != 32) return refused(m, "mymusic_unreadable", "no checksum");
    m.audioName = audioName(m.md5);
    m.mapName = mapName(m.md5, difficulty);
    const std::string audioFile = folder + "/" + m.audioName + ".mp3";
    const std::string mapFile = folder + "/" + m.mapName + ".json";
    if (isUsableMap(mapFile)) {
        // The same sound moved or renamed in the folder needs no new map, only its audio again.
        if (!hasAudio(path, audioFile, size) && !keepAudio(path, audioFile, bytes))
            return refused(m, "mymusic_unwritable", "cannot write to the data folder");
        m.state = OwnSongMap::State::Ready;
        return m;
    }
    if (readRefusal(folder, m)) return m;

    fs::create_directories(folder, ec);
    beats::BeatAnalysis a;
    std::string error;
    beats::AnalyseWatch inner;
    inner.cancel = watch.cancel;
    if (watch.progress) inner.progress = [&](float p) { watch.progress(0.95f * p); };
    m.analysed = true;
    if (!steps.analyse(path, a, &error, inner)) {
        if (watch.cancel && watch.cancel->load()) {
            m.state = OwnSongMap::State::Cancelled;
            return m;
        }
        m = refused(m, "mymusic_undecodable", error);
        keepRefusal(folder, m);
        return m;
    }
    if (!a.found) {
        m = refused(m, "mymusic_no_tempo", a.reason);
        keepRefusal(folder, m);
        return m;
    }
    m.bpm = a.bpm;
    if (a.seconds > 0) m.seconds = a.seconds;
    // The audio goes first: a map on disk always has its audio beside it.
    if (!keepAudio(path, audioFile, bytes)) return refused(m, "mymusic_unwritable", "cannot write to the data folder");
    // Every difficulty at once: the analysis is the costly part, and a change of difficulty then starts at once.
    std::string wanted;
    int made = 0;
    for (int d = 1; d <= kDifficulties; ++d) {
        beats::AnalysedMap map;
        std::string why;
        if (!steps.makeMap(a, m.seconds, d, seedOf(m.md5), map, &why)) {
            if (d == difficulty) wanted = why.empty() ? "no fair map" : why;
            continue;
        }
        if (!store(folder + "/" + mapName(m.md5, d) + ".json", map.json) && d == difficulty)
            return refused(m, "mymusic_unwritable", "cannot write to the data folder");
        ++made;
    }
    if (watch.progress) watch.progress(1.0f);
    if (!wanted.empty()) {
        m = refused(m, "mymusic_no_map", wanted);
        if (made == 0) keepRefusal(folder, m);
        return m;
    }
    m.state = OwnSongMap::State::Ready;
    return m;
}

}  // namespace bw
