// The songs, maps and effects committed under assets/ and content/ are what
// the scores and the table say they are, and the game reads them as intended.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "app/SongBuild.h"
#include "config/SongEntity.h"
#include "io/Catalogue.h"
#include "map/BeatMapGenerator.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "platform/audio/Mp3Decoder.h"
#include "render/Dynamics.h"
#include "render/SongRenderer.h"
#include "score/BeatGrid.h"
#include "score/Groove.h"
#include "score/ScoreParser.h"
#include "sfx/SoundEffects.h"

namespace songsmith {
namespace {

namespace fs = std::filesystem;
const std::string kRoot = BW_SOURCE_DIR;
// Must stay below kRoot: globals in one file are initialised in the order they are declared, and
// these paths are built from it.
const BuildPaths kPaths{kRoot + "/content/songs", kRoot + "/assets", kRoot + "/content/cdn", ""};

// Binary mode keeps the bytes exact for the map comparison and the WAV header. A file that cannot
// be opened gives an empty string, so callers notice it only through their own checks.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A table that does not parse records a failure and gives an empty list, so the loops over it run
// zero times but the test still fails.
std::vector<CatalogueSong> catalogue() {
    std::string error;
    auto songs = Catalogue::parse(slurp(kRoot + "/assets/datas/songlist_uitest.json"), error);
    EXPECT_TRUE(songs) << error;
    return songs ? *songs : std::vector<CatalogueSong>{};
}

Score scoreOf(const CatalogueSong& song) {
    std::string error;
    auto s = ScoreParser::parse(slurp(kPaths.scores + "/" + std::to_string(song.songId) + ".song"), error);
    EXPECT_TRUE(s) << song.songId << ": " << error;
    return s ? *s : Score{};
}

// Seconds of a constant-bit-rate MP3 at the tool's rate, from its size (the first frame is the encoder's tag).
double mp3Seconds(const std::string& path) {
    double bytes = static_cast<double>(fs::file_size(path));
    // Bytes times 8 over bits per second. The size also counts the encoder's padding, so callers
    // need a tolerance.
    return (bytes - 418) * 8 / (SongBuild::kMp3Kbps * 1000.0);
}

TEST(SongsmithContent, EverySongHasAFairMapOnItsScoresGrid) {
    std::vector<CatalogueSong> songs = catalogue();
    ASSERT_GE(songs.size(), 12u);
    for (const CatalogueSong& song : songs) {
        SCOPED_TRACE("song " + std::to_string(song.songId));
        std::string path = SongBuild::mapPath(song, kPaths);
        ASSERT_TRUE(fs::exists(path)) << path;
        std::string text = slurp(path);
        Score score = scoreOf(song);
        // gtest evaluates a streamed message only when its check fails, so front() is never called
        // on an empty list here.
        EXPECT_TRUE(SongBuild::checkScore(score, song).empty()) << SongBuild::checkScore(score, song).front();
        double audioMs = SongRenderer::lengthSeconds(score) * 1000;
        std::vector<std::string> problems =
            BeatMapValidator::validateText(text, {score.map.calmSeconds * 1000, audioMs});
        EXPECT_TRUE(problems.empty()) << problems.front();
        // The committed map is what the score gives today.
        EXPECT_EQ(text, BeatMapJson::write(BeatMapGenerator::generate(score, song.difficulty))) << path << " is stale";

        std::vector<std::string> ignored;
        BeatMap map = *BeatMapJson::read(text, ignored);
        BeatGrid grid(score.bpm);
        int stars = 0;
        for (const MapElement& e : map) {
            double steps = e.timeMs / grid.stepMs();
            if (e.is(Kind::Standard) || e.is(Kind::Move)) {
                // Rounds to the nearest step and back, with no tolerance. At 120 BPM a step is 125
                // ms: 1375 ms is step 11 and returns as 1375, while 1380 ms is step 11.04, returns
                // as 1375 and fails.
                EXPECT_EQ(grid.stepTimeMs(static_cast<int64_t>(std::lround(steps))), e.timeMs) << "element " << e.index;
            }
            stars += e.is(Kind::Star);
        }
        EXPECT_EQ(stars, 3);

        // The game's own loader reads every element, with times in seconds.
        bw::SongDataList loaded = bw::SongEntity::parseSongText(text);
        // An assertion, not an expectation, because the loop below indexes both lists by i; the
        // loader must also keep the elements in file order.
        ASSERT_EQ(loaded.size(), map.size());
        for (size_t i = 0; i < map.size(); ++i) {
            EXPECT_EQ(loaded[i]->Type, map[i].type);
            EXPECT_FLOAT_EQ(loaded[i]->Time, static_cast<float>(map[i].timeMs / 1000.0));
            EXPECT_FLOAT_EQ(loaded[i]->Pos_x, static_cast<float>(map[i].posX));
        }
    }
}

TEST(SongsmithContent, TheFirstGuidedSongIsGentle) {
    for (const CatalogueSong& song : catalogue()) {
        if (song.songId != 1004) continue;
        EXPECT_EQ(song.difficulty, 1);
        std::vector<std::string> ignored;
        BeatMap map = *BeatMapJson::read(slurp(SongBuild::mapPath(song, kPaths)), ignored);
        // A set, so elements that share a time count as one row.
        std::set<double> rows;
        for (const MapElement& e : map) {
            if (isHazard(e.kind())) {
                EXPECT_GE(e.timeMs, 20000) << "element " << e.index;
            }
            if (e.is(Kind::Standard) || e.is(Kind::Move)) rows.insert(e.timeMs);
        }
        // Gentle, not empty: about one row every two beats.
        Score score = scoreOf(song);
        // Four beats to a bar: a 40-bar song has 160 beats and needs at least 64 rows.
        double beats = score.totalBars() * 4.0;
        EXPECT_GE(rows.size() / beats, 0.4);
        return;
    }
    // Reached only when no row has id 1004, so the test cannot pass by checking nothing.
    FAIL() << "song 1004 is not in the table";
}

TEST(SongsmithContent, OnePoliceChaseAndOnePortalSongExist) {
    int police = 0, portal = 0;
    for (const CatalogueSong& song : catalogue()) {
        std::vector<std::string> ignored;
        BeatMap map = *BeatMapJson::read(slurp(SongBuild::mapPath(song, kPaths)), ignored);
        bool p = false, q = false, lasers = false;
        for (const MapElement& e : map) {
            p = p || e.is(Kind::Police);
            q = q || e.is(Kind::Portal);
            lasers = lasers || (e.is(Kind::Laser) && e.other != "end");
        }
        // Adds 0 or 1, so these count songs, not elements.
        police += p;
        portal += q;
        // Holds both ways: a song with a portal must have a laser whose other field is not "end",
        // and a song without one must have none.
        EXPECT_EQ(q, lasers) << song.songId;
    }
    EXPECT_GE(police, 1);
    EXPECT_GE(portal, 1);
}

TEST(SongsmithContent, EverySongsAudioIsWhereTheGameLooksAndLongEnough) {
    double total = 0;
    std::set<double> tempos;
    for (const CatalogueSong& song : catalogue()) {
        SCOPED_TRACE("song " + std::to_string(song.songId));
        std::string path = SongBuild::mp3Path(song, kPaths);
        ASSERT_TRUE(fs::exists(path)) << path;
        Score score = scoreOf(song);
        double seconds = mp3Seconds(path);
        EXPECT_NEAR(seconds, SongRenderer::lengthSeconds(score), 0.15);
        EXPECT_LE(song.auditionEnd, seconds);
        total += static_cast<double>(fs::file_size(path));
        // Rounded, so 127.8 and 128.2 BPM count as one tempo.
        tempos.insert(std::round(score.bpm));
    }
    EXPECT_LT(total, 40e6);
    EXPECT_GE(tempos.size(), 10u);  // the songs do not all run at one pace
    // Guards the two lines below, which dereference the ends of the set; being ordered, it has the
    // slowest tempo first and the fastest last.
    ASSERT_FALSE(tempos.empty());
    EXPECT_LE(*tempos.begin(), 90);  // from slow glides to drum and bass
    EXPECT_GE(*tempos.rbegin(), 170);
}

TEST(SongsmithContent, TheCatalogueIsVaried) {
    std::map<std::set<std::string>, int> kits;
    std::set<std::string> grooves, forms;
    int songs = 0;
    for (const CatalogueSong& song : catalogue()) {
        Score score = scoreOf(song);
        // emplace leaves an existing entry alone and returns it, so on a clash other->second is
        // the earlier song with the same set of drum patterns.
        auto [other, fresh] = kits.emplace(Groove::drumPatterns(score), song.songId);
        EXPECT_TRUE(fresh) << song.songId << " plays the same drums as " << other->second;
        grooves.insert(Groove::of(score));
        // The form is the sequence of section kinds and lengths: a section of kind 2 lasting 8
        // bars adds "2:8 ".
        std::string form;
        for (const Section& s : score.sections)
            form += std::to_string(static_cast<int>(s.kind)) + ":" + std::to_string(s.bars) + " ";
        forms.insert(form);
        ++songs;
    }
    EXPECT_GE(songs, 20);
    EXPECT_GE(grooves.size(), 3u) << "four-on-the-floor, half-time, shuffle, breakbeat, drum and bass";
    // Multiplies before the integer division, so 22 songs need 66 / 4 = 16 different forms.
    EXPECT_GE(forms.size(), static_cast<size_t>(songs) * 3 / 4) << "most songs have an arrangement of their own";
}

// The game hears a song on the grid its map was written on: decoding drops the
// encoder's delay and padding, so sample n of the file is sample n of the rendering.
TEST(SongsmithContent, ShippedAudioDecodesOnItsScoresGrid) {
    const std::vector<CatalogueSong> songs = catalogue();
    ASSERT_FALSE(songs.empty());
    const CatalogueSong& song = songs.front();
    StereoBuffer rendered = SongRenderer::render(scoreOf(song));
    std::string error;
    auto decoder = bw::Mp3Decoder::open(SongBuild::mp3Path(song, kPaths), &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(static_cast<double>(decoder->lengthFrames()), static_cast<double>(rendered.frames()), 1.0);
    const int channels = decoder->channels();
    // Samples are interleaved and read() counts frames, so a block needs 4096 times the channel
    // count, and frame i has its left sample at i * channels.
    std::vector<float> left, block(4096 * static_cast<size_t>(channels));
    for (int got; (got = decoder->read(block.data(), 4096)) > 0;)
        for (int i = 0; i < got; ++i) left.push_back(block[static_cast<size_t>(i) * channels]);
    // The lag at which a loud second from mid-song matches best.
    const long span = 44100, reach = 1500;
    const size_t from = rendered.frames() / 2;
    // The search reads up to left[from + span - 1 + reach], so the decoded song must be longer
    // than that.
    ASSERT_GT(left.size(), from + span + reach);
    long best = 0;
    double bestSum = -1e30;
    // Cross-correlation over 1500 samples, about 34 ms, either way: the sum of products peaks
    // where the waveforms line up. If 576 samples of delay were left in, rendered sample i would
    // sit at left[i + 576] and best would be 576.
    for (long lag = -reach; lag <= reach; ++lag) {
        double sum = 0;
        for (size_t i = from; i < from + span; ++i) sum += static_cast<double>(rendered.left[i]) * left[i + lag];
        if (sum > bestSum) bestSum = sum, best = lag;
    }
    EXPECT_EQ(best, 0) << "the decoded song is " << best << " samples late";
}

TEST(SongsmithContent, NoDropSitsAtOneLevel) {
    std::vector<std::pair<int, std::future<int>>> runs;
    for (const CatalogueSong& song : catalogue()) {
        Score score = scoreOf(song);
        // Rendering is slow, so each song gets its own task; launch::async starts it now instead
        // of at get(). The lambda copies score, which goes out of scope before the task need be
        // finished.
        runs.emplace_back(song.songId, std::async(std::launch::async, [score] {
                              return Dynamics::longestFlatDropRun(score,
                                                                  Dynamics::barLevelsDb(score,
                                                                                        SongRenderer::render(score)));
                          }));
    }
    for (auto& [id, run] : runs) EXPECT_LE(run.get(), Dynamics::kMaxFlatBars) << "song " << id;
}

TEST(SongsmithContent, EverySoundEffectIsShippedAsWav) {
    for (const std::string& name : SoundEffects::names()) {
        std::string bytes = slurp(kRoot + "/assets/Audios/" + name + ".wav");
        // 44 bytes is the plain WAV header, so there must be something after it. A missing file
        // reads as empty and stops here, before substr(8, 4) could throw.
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        EXPECT_EQ(bytes.substr(8, 4), "WAVE") << name;
        unsigned rate = 0;
        // The rate is little-endian at bytes 24 to 27, so it is read from the last byte down:
        // 44100 is stored as 44 AC 00 00 in hex, giving 0, 0, 172, then 172 * 256 + 68. The
        // unsigned cast keeps AC from turning negative.
        for (int i = 3; i >= 0; --i) rate = rate << 8 | static_cast<unsigned char>(bytes[24 + i]);
        EXPECT_EQ(rate, 44100u) << name;
    }
}

}  // namespace
}  // namespace songsmith
