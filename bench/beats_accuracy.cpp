// How well the game's beat analysis hears the shipped songs. Every song of the
// catalogue is analysed from its MP3 and compared with its score: the score's
// beat k sits at k beat lengths, its bars every four beats and its sections
// where the score lays them end to end. The same score rendered with swing
// (straight to samples, no MP3) is checked the same way, and a four-minute MP3
// is timed beside the time decoding it alone takes.
//
//   beats_accuracy [--songs 1001,1004] [--no-swing] [--no-speed] [--shift-each] [--sections]
//
// Prints one table row a song and the summary; exits 1 when a song misses the
// goals (F-measure 0.95 at +-70 ms, tempo within 2 %) or the analysis is too slow.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/beats/BeatAnalysis.h"
#include "io/Mp3Encoder.h"
#include "io/WavWriter.h"
#include "platform/assets/JsonValue.h"
#include "platform/audio/Mp3Decoder.h"
#include "render/SongRenderer.h"
#include "score/BeatGrid.h"
#include "score/Score.h"
#include "score/ScoreParser.h"

namespace {

constexpr double kWindow = 0.07;       // seconds either side of a reference beat
constexpr double kGoalF = 0.95;        // F-measure every song must reach
constexpr double kGoalTempo = 0.02;    // largest tempo error, as a share
constexpr double kGoalSeconds = 2.0;   // analysing four minutes of MP3, decoding included
constexpr double kSpeedMinutes = 4.0;  // length of the timed file
constexpr double kSwing = 0.2;         // swing of the second rendering
constexpr int kTimingRuns = 5;         // the median of these many runs is reported

using Clock = std::chrono::steady_clock;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What the score says the analysis should find.
struct Reference {
    double bpm = 0.0;
    std::vector<double> beats;     // seconds
    std::vector<double> bars;      // seconds, every fourth beat from 0
    std::vector<double> sections;  // seconds, where each section starts
};

// `shift`: seconds the audio runs late against the score (the MP3 encoder's delay).
Reference referenceOf(const songsmith::Score& score, double shift = 0.0) {
    Reference r;
    songsmith::BeatGrid grid(score.bpm, score.swing);
    r.bpm = grid.bpm();
    int beats = score.totalBars() * 4;
    for (int k = 0; k < beats; ++k) r.beats.push_back(shift + k * grid.beatMs() / 1000.0);
    for (int k = 0; k < beats; k += 4) r.bars.push_back(r.beats[static_cast<size_t>(k)]);
    for (const songsmith::SectionSpan& s : songsmith::timeline(score))
        r.sections.push_back(shift + grid.stepTimeMs(s.startStep) / 1000.0);
    return r;
}

// How many of `found` match a `reference` time within `window`, each reference used once.
size_t matches(const std::vector<double>& found, const std::vector<double>& reference, double window,
               double* meanError = nullptr) {
    std::vector<bool> used(reference.size(), false);
    size_t hits = 0;
    double err = 0.0;
    for (double t : found) {
        auto it = std::lower_bound(reference.begin(), reference.end(), t - window);
        size_t bestIndex = reference.size();
        for (; it != reference.end() && *it <= t + window; ++it) {
            auto i = static_cast<size_t>(it - reference.begin());
            if (!used[i] &&
                (bestIndex == reference.size() || std::abs(reference[i] - t) < std::abs(reference[bestIndex] - t)))
                bestIndex = i;
        }
        if (bestIndex == reference.size()) continue;
        used[bestIndex] = true;
        ++hits;
        err += t - reference[bestIndex];
    }
    if (meanError) *meanError = hits > 0 ? err / static_cast<double>(hits) : 0.0;
    return hits;
}

double fMeasure(size_t hits, size_t found, size_t reference) {
    if (found == 0 || reference == 0) return 0.0;
    double p = static_cast<double>(hits) / found, r = static_cast<double>(hits) / reference;
    return p + r > 0 ? 2 * p * r / (p + r) : 0.0;
}

struct Figures {
    double bpm = 0.0;
    double f = 0.0;
    double meanErrorMs = 0.0;  // found minus true, over the matched beats
    double barsOnBars = 0.0;   // share of found bar starts on a true bar start
    int barOffset = 0;         // beats from a true bar start to most found ones
    size_t sectionsFound = 0;
    size_t sectionsMatched = 0;  // found within a beat of a true section start
    bool tempoOk = false;
    bool ok() const { return tempoOk && f >= kGoalF; }
};

Figures compare(const bw::beats::BeatAnalysis& a, const Reference& ref) {
    Figures g;
    if (!a.found) return g;
    g.bpm = a.bpm;
    g.tempoOk = std::abs(a.bpm - ref.bpm) <= kGoalTempo * ref.bpm;
    double err = 0.0;
    size_t hits = matches(a.beats, ref.beats, kWindow, &err);
    g.f = fMeasure(hits, a.beats.size(), ref.beats.size());
    g.meanErrorMs = 1000.0 * err;
    if (!a.barStarts.empty())
        g.barsOnBars = static_cast<double>(matches(a.barStarts, ref.bars, kWindow)) / a.barStarts.size();
    int votes[4] = {0, 0, 0, 0};
    for (double t : a.barStarts) {
        long beat = std::lround((t - ref.beats.front()) * ref.bpm / 60.0);
        ++votes[((beat % 4) + 4) % 4];
    }
    g.barOffset = static_cast<int>(std::max_element(votes, votes + 4) - votes);
    std::vector<double> starts;
    for (const auto& s : a.sections) starts.push_back(s.start);
    g.sectionsFound = starts.size();
    g.sectionsMatched = matches(starts, ref.sections, 60.0 / ref.bpm);
    return g;
}

void printRow(const char* song, const Reference& ref, const Figures& g, const char* extra) {
    std::printf("%-6s %7.2f %7.2f %-4s %6.3f %+7.1f %5.2f %2d %3zu %3zu %3zu %s%s\n", song, ref.bpm, g.bpm,
                g.tempoOk ? "ok" : "MISS", g.f, g.meanErrorMs, g.barsOnBars, g.barOffset, ref.sections.size(),
                g.sectionsFound, g.sectionsMatched, g.ok() ? "" : "  <- below goal", extra);
}

void printHeader(const char* title) {
    std::printf("\n%s\n%-6s %7s %7s %-4s %6s %7s %5s %2s %3s %3s %3s\n", title, "song", "true", "found", "2%", "F",
                "err ms", "bars", "+b", "sec", "fnd", "hit");
}

// Section starts of the score and of the analysis, in bars of the score from its start.
void printSections(const bw::beats::BeatAnalysis& a, const Reference& ref) {
    auto barsOf = [&](double t) { return (t - ref.beats.front()) * ref.bpm / 240.0; };
    std::printf("         score:");
    for (double t : ref.sections) std::printf(" %5.1f", barsOf(t));
    std::printf("\n         found:");
    for (const auto& s : a.sections) std::printf(" %5.1f", barsOf(s.start));
    size_t hits = matches(a.beats, ref.beats, kWindow);
    std::printf(
        "\n         beats: %zu found, %zu in the score, %zu matched; found from %.2f s to %.2f s, score "
        "from %.2f s to %.2f s\n",
        a.beats.size(), ref.beats.size(), hits, a.beats.empty() ? 0.0 : a.beats.front(),
        a.beats.empty() ? 0.0 : a.beats.back(), ref.beats.front(), ref.beats.back());
}

std::vector<float> mixDown(const songsmith::StereoBuffer& b) {
    std::vector<float> m(b.frames());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (b.left[i] + b.right[i]);
    return m;
}

// The whole file decoded and mixed to mono the way the analysis does it; empty on failure.
std::vector<float> decodeMono(const std::string& path, int& rate) {
    std::string error;
    auto dec = bw::Mp3Decoder::open(path, &error);
    std::vector<float> mono;
    if (!dec || dec->channels() < 1) return mono;
    rate = dec->rate();
    int ch = dec->channels();
    if (dec->lengthFrames() > 0) mono.reserve(static_cast<size_t>(dec->lengthFrames()));
    std::vector<float> block(4096 * static_cast<size_t>(ch));
    for (int got; (got = dec->read(block.data(), 4096)) > 0;)
        for (int i = 0; i < got; ++i) {
            float s = 0.0f;
            for (int c = 0; c < ch; ++c) s += block[static_cast<size_t>(i) * ch + c];
            mono.push_back(s / static_cast<float>(ch));
        }
    return mono;
}

// Lag, in samples, at which `decoded` best matches `rendered` (positive: the decoded
// audio is late), searched over +-maxLag around a loud stretch of the song.
long encoderShift(const std::vector<float>& rendered, const std::vector<float>& decoded, long maxLag) {
    const size_t span = 44100;
    if (rendered.size() < 4 * span || decoded.size() < 4 * span) return 0;
    size_t from = rendered.size() / 2;
    double best = -1e30;
    long arg = 0;
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        double s = 0.0;
        for (size_t i = from; i < from + span; ++i) s += static_cast<double>(rendered[i]) * decoded[i + lag];
        if (s > best) best = s, arg = lag;
    }
    return arg;
}

std::string mp3PathOf(const std::string& root, const nlohmann::json& row) {
    std::string name = row.value("song_mp3", std::string());
    bool local = row.value("isLocal", 0) == 1;
    return root + (local ? "/assets/Audios/song/" : "/content/cdn/velkamore/car/") + name + ".mp3";
}

// A score about `minutes` long: the song's sections repeated.
songsmith::Score lengthened(songsmith::Score score, double minutes) {
    std::vector<songsmith::Section> once = score.sections;
    while (songsmith::SongRenderer::lengthSeconds(score) < 60.0 * minutes)
        score.sections.insert(score.sections.end(), once.begin(), once.end());
    return score;
}

struct Options {
    std::set<std::string> songs;  // empty: all
    bool swing = true;
    bool speed = true;
    bool shiftEach = false;
    bool sections = false;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--songs" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string id; std::getline(list, id, ',');) o.songs.insert(id);
        } else if (a == "--no-swing") {
            o.swing = false;
        } else if (a == "--sections") {
            o.sections = true;
        } else if (a == "--shift-each") {
            o.shiftEach = true;
        } else if (a == "--no-speed") {
            o.speed = false;
        } else {
            std::fprintf(
                stderr,
                "usage: beats_accuracy [--songs 1001,1004] [--no-swing] [--no-speed] [--shift-each] [--sections]\n");
            std::exit(2);
        }
    }
    return o;
}

// Times decoding alone and the whole analysis of a four-minute MP3 made from `score`.
bool timeFourMinutes(const songsmith::Score& score) {
    std::string mp3 = std::string(BW_BINARY_DIR) + "/beats_accuracy_4min.mp3";
    if (!std::ifstream(mp3).good()) {  // made once, then kept in the build folder
        if (!songsmith::Mp3Encoder::available()) {
            std::printf("\nspeed: not measured (the lame encoder is missing)\n");
            return true;
        }
        std::string wav = std::string(BW_BINARY_DIR) + "/beats_accuracy_4min.wav", error;
        bool made = songsmith::WavWriter::writeStereo(wav,
                                                      songsmith::SongRenderer::render(lengthened(score, kSpeedMinutes)),
                                                      error) &&
                    songsmith::Mp3Encoder::encode(wav, mp3, 128, error);
        std::remove(wav.c_str());
        if (!made) {
            std::printf("\nspeed: could not make the timed file: %s\n", error.c_str());
            return false;
        }
    }
    std::vector<double> decodeRuns, analyseRuns;
    double seconds = 0.0;
    for (int run = 0; run < kTimingRuns; ++run) {
        int rate = 0;
        auto t = Clock::now();
        std::vector<float> mono = decodeMono(mp3, rate);
        decodeRuns.push_back(secondsSince(t));
        seconds = rate > 0 ? static_cast<double>(mono.size()) / rate : 0.0;
        bw::beats::BeatAnalysis a;
        std::string error;
        t = Clock::now();
        if (!bw::beats::analyseMp3File(mp3, a, &error)) {
            std::printf("\nspeed: %s\n", error.c_str());
            return false;
        }
        analyseRuns.push_back(secondsSince(t));
    }
    double whole = median(analyseRuns), decode = median(decodeRuns);
    std::printf(
        "\nspeed, %.0f s MP3, median of %d runs on one core: analyseMp3File %.3f s (goal < %.1f s), "
        "decoding alone %.3f s, the analysis itself %.3f s\n",
        seconds, kTimingRuns, whole, kGoalSeconds, decode, whole - decode);
    return whole < kGoalSeconds * seconds / (60.0 * kSpeedMinutes);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = parseOptions(argc, argv);
    const std::string root = BW_SOURCE_DIR;
    nlohmann::json list = nlohmann::json::parse(readText(root + "/assets/datas/songlist_uitest.json"), nullptr, false);
    if (!list.is_array()) {
        std::fprintf(stderr, "beats_accuracy: no song list\n");
        return 2;
    }
    struct Song {
        std::string id;
        songsmith::Score score;
        std::string mp3;
    };
    std::vector<Song> songs;
    for (const auto& row : list) {
        std::string id = std::to_string(row.value("song_id", 0));
        if (!opt.songs.empty() && !opt.songs.count(id)) continue;
        std::string error;
        auto score = songsmith::ScoreParser::parse(readText(root + "/content/songs/" + id + ".song"), error);
        if (!score) {
            std::fprintf(stderr, "beats_accuracy: score %s: %s\n", id.c_str(), error.c_str());
            return 2;
        }
        songs.push_back({id, *score, mp3PathOf(root, row)});
    }

    // The MP3 encoder's delay, measured against the straight rendering: on the first song,
    // or on each with --shift-each.
    double shift = 0.0;
    bool shiftMeasured = false;
    auto shiftOf = [&](const Song& s) {
        if (shiftMeasured && !opt.shiftEach) return shift;
        int rate = 0;
        std::vector<float> decoded = decodeMono(s.mp3, rate);
        long lag = encoderShift(mixDown(songsmith::SongRenderer::render(s.score)), decoded, 2500);
        shift = lag / songsmith::kSampleRate;
        shiftMeasured = true;
        std::printf("MP3 of %s against its rendering: %+ld samples (%+.1f ms)\n", s.id.c_str(), lag, 1000.0 * shift);
        return shift;
    };

    bool allOk = true;
    size_t met = 0;
    std::vector<double> fs;
    printHeader(
        "shipped MP3s against the score moved by the encoder's delay (true = the score's tempo; err = mean "
        "found-minus-true beat time; bars = found bar starts on a true one, +b = beats they mostly sit after one; "
        "sec/fnd/hit = sections in the "
        "score / found / found within a beat of one)");
    for (const Song& s : songs) {
        bw::beats::BeatAnalysis a;
        std::string error;
        if (!bw::beats::analyseMp3File(s.mp3, a, &error)) {
            std::printf("%-6s %s\n", s.id.c_str(), error.c_str());
            allOk = false;
            continue;
        }
        Reference ref = referenceOf(s.score, shiftOf(s));
        Figures g = compare(a, ref);
        printRow(s.id.c_str(), ref, g, "");
        if (opt.sections) printSections(a, ref);
        allOk = allOk && g.ok();
        met += g.ok();
        fs.push_back(g.f);
    }
    std::printf("goals met on %zu of %zu songs, median F %.3f, lowest %.3f\n", met, songs.size(), median(fs),
                fs.empty() ? 0.0 : *std::min_element(fs.begin(), fs.end()));

    if (opt.swing) {
        printHeader("rendered with swing 0.2, no MP3");
        std::vector<double> swingFs;
        for (const Song& s : songs) {
            songsmith::Score swung = s.score;
            swung.swing = kSwing;
            std::vector<float> mono = mixDown(songsmith::SongRenderer::render(swung));
            bw::beats::BeatAnalysis a =
                bw::beats::analyseSamples(mono.data(), mono.size(), static_cast<int>(songsmith::kSampleRate));
            Figures g = compare(a, referenceOf(swung));
            printRow(s.id.c_str(), referenceOf(swung), g, "");
            swingFs.push_back(g.f);
        }
        std::printf("median F %.3f, lowest %.3f\n", median(swingFs),
                    swingFs.empty() ? 0.0 : *std::min_element(swingFs.begin(), swingFs.end()));
    }

    if (opt.speed && !songs.empty()) allOk = timeFourMinutes(songs.front().score) && allOk;
    return allOk ? 0 : 1;
}
