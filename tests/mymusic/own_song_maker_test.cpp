// Making a playable song of a player's MP3 file: files that cannot be played
// are refused with their reason before any long work, a file made once starts
// again without being analysed, a changed file is made again, and a cache
// file cut short by a crash is never taken for a map.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Mp3Fixtures.h"
#include "mymusic/OwnSongMaker.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;
namespace fs = std::filesystem;

namespace {

// The real steps, counting the analyses.
struct CountingSteps {
    int analyses = 0;
    OwnSongSteps steps() {
        OwnSongSteps s;
        s.analyse = [this](const std::string& p, beats::BeatAnalysis& a, std::string* e, const beats::AnalyseWatch& w) {
            ++analyses;
            return beats::analyseMp3File(p, a, e, w);
        };
        return s;
    }
};

class OwnSongMakerTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string cache() const { return dir.path() + "/download"; }
    std::string put(const std::string& name, const std::string& bytes) {
        std::string p = dir.path() + "/" + name;
        writeFile(p, bytes);
        return p;
    }
};

TEST_F(OwnSongMakerTest, FilesThatCannotBePlayedAreRefusedWithTheirReason) {
    const std::string song = readFile(shippedSong());
    ASSERT_GT(song.size(), 100000u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        bool analysed;
    };
    const Case cases[] = {
        {"notes.mp3", "These are the words of a song, not its sound.\n" + std::string(5000, 'x'), "mymusic_not_mp3",
         false},
        {"empty.mp3", "", "mymusic_not_mp3", false},
        {"five_seconds.mp3", silentMp3(5), "mymusic_too_short", false},
        {"sixteen_minutes.mp3", silentMp3(16 * 60), "mymusic_too_long", false},
        {"cut_off.mp3", song.substr(0, song.size() / 2 + 101), "mymusic_truncated", false},
        {"silence.mp3", silentMp3(40), "mymusic_no_tempo", true},
    };
    CountingSteps counting;
    for (const Case& c : cases) {
        const int before = counting.analyses;
        OwnSongMap m = OwnSongMaker::make(put(c.name, c.bytes), 2, cache(), {}, counting.steps());
        EXPECT_EQ(m.state, OwnSongMap::State::Refused) << c.name;
        EXPECT_EQ(m.reasonKey, c.reason) << c.name << ": " << m.detail;
        EXPECT_EQ(counting.analyses - before, c.analysed ? 1 : 0) << c.name;
    }
    OwnSongMap missing = OwnSongMaker::make(dir.path() + "/gone.mp3", 2, cache(), {}, counting.steps());
    EXPECT_EQ(missing.reasonKey, "mymusic_unreadable");
    // A refusal of the analyser is kept: the same file is not analysed at the next start.
    const int before = counting.analyses;
    OwnSongMap again = OwnSongMaker::make(dir.path() + "/silence.mp3", 2, cache(), {}, counting.steps());
    EXPECT_EQ(again.reasonKey, "mymusic_no_tempo");
    EXPECT_EQ(counting.analyses, before);
}

TEST_F(OwnSongMakerTest, ASongIsMadeOnceAndMadeAgainWhenItsFileChanges) {
    CountingSteps counting;
    const std::string file = put("mine.mp3", readFile(shippedSong()));
    OwnSongMap first = OwnSongMaker::make(file, 2, cache(), {}, counting.steps());
    ASSERT_EQ(first.state, OwnSongMap::State::Ready) << first.detail;
    EXPECT_TRUE(first.analysed);
    EXPECT_EQ(counting.analyses, 1);
    const std::string mapFile = cache() + "/" + first.mapName + ".json";
    const std::string map = readFile(mapFile);
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(readFile(cache() + "/" + first.audioName + ".mp3"), readFile(file));
    // A link, not a second copy of the player's file.
    EXPECT_TRUE(std::filesystem::is_symlink(cache() + "/" + first.audioName + ".mp3"));

    // Again, and at another difficulty: all from the cache.
    OwnSongMap second = OwnSongMaker::make(file, 2, cache(), {}, counting.steps());
    OwnSongMap other = OwnSongMaker::make(file, 3, cache(), {}, counting.steps());
    EXPECT_EQ(second.state, OwnSongMap::State::Ready);
    EXPECT_EQ(other.state, OwnSongMap::State::Ready);
    EXPECT_FALSE(second.analysed);
    EXPECT_EQ(counting.analyses, 1);
    EXPECT_EQ(second.mapName, first.mapName);
    EXPECT_NE(other.mapName, first.mapName);
    EXPECT_EQ(readFile(mapFile), map);

    // Moved within the folder: the same map, its audio linked again, nothing analysed.
    const std::string moved = put("moved.mp3", readFile(file));
    std::filesystem::remove(file);
    OwnSongMap relinked = OwnSongMaker::make(moved, 2, cache(), {}, counting.steps());
    EXPECT_EQ(relinked.state, OwnSongMap::State::Ready);
    EXPECT_EQ(counting.analyses, 1);
    EXPECT_EQ(readFile(cache() + "/" + first.audioName + ".mp3"), readFile(moved));
    std::filesystem::rename(moved, file);
    ASSERT_EQ(OwnSongMaker::make(file, 2, cache(), {}, counting.steps()).state, OwnSongMap::State::Ready);

    // The same sound with a new tag is another file: made again, under another name.
    writeFile(file, readFile(shippedSong()) + id3v1("Renamed", "Me"));
    OwnSongMap changed = OwnSongMaker::make(file, 2, cache(), {}, counting.steps());
    EXPECT_EQ(changed.state, OwnSongMap::State::Ready);
    EXPECT_EQ(counting.analyses, 2);
    EXPECT_NE(changed.md5, first.md5);
}

TEST_F(OwnSongMakerTest, AMapCutShortIsMadeAgainToTheSameBytes) {
    CountingSteps counting;
    const std::string file = put("mine.mp3", readFile(shippedSong()));
    OwnSongMap first = OwnSongMaker::make(file, 1, cache(), {}, counting.steps());
    ASSERT_EQ(first.state, OwnSongMap::State::Ready) << first.detail;
    const std::string mapFile = cache() + "/" + first.mapName + ".json";
    const std::string whole = readFile(mapFile);
    for (size_t keep : {size_t{0}, whole.size() / 2, whole.size() - 2}) {
        writeFile(mapFile, whole.substr(0, keep));
        const int before = counting.analyses;
        OwnSongMap again = OwnSongMaker::make(file, 1, cache(), {}, counting.steps());
        EXPECT_EQ(again.state, OwnSongMap::State::Ready) << keep;
        EXPECT_EQ(counting.analyses, before + 1) << keep;
        EXPECT_EQ(readFile(mapFile), whole) << keep;
    }
    // No temporary file is left beside the maps.
    for (const auto& e : fs::directory_iterator(cache())) EXPECT_NE(e.path().extension(), ".temp") << e.path();
}

TEST_F(OwnSongMakerTest, ACancelledAnalysisLeavesNothingBehind) {
    std::atomic<bool> cancel{true};
    beats::AnalyseWatch watch;
    watch.cancel = &cancel;
    const std::string file = put("mine.mp3", readFile(shippedSong()));
    OwnSongMap m = OwnSongMaker::make(file, 2, cache(), watch);
    EXPECT_EQ(m.state, OwnSongMap::State::Cancelled);
    // Not remembered as refused: the next start makes it.
    OwnSongMap next = OwnSongMaker::make(file, 2, cache());
    EXPECT_EQ(next.state, OwnSongMap::State::Ready) << next.detail;
}

}  // namespace
