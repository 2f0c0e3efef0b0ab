/*
 * Tests how the song table is read and how a score is checked against its row, using only text
 * built in memory. row() makes a one-song table whose names and audition can be spoiled, and
 * Catalogue::parse must return the song or refuse with an error. The last test hands a parsed
 * score and a hand-made row to SongBuild::checkScore, whose list of problems is empty when they
 * agree.
 */
#include <gtest/gtest.h>

#include "app/SongBuild.h"
#include "io/Catalogue.h"
#include "io/Mp3Encoder.h"
#include "score/ScoreParser.h"

namespace songsmith {
namespace {

// The arguments are pasted in unescaped, so a backslash must arrive already escaped for JSON: the
// literal "song\\\\1" is song\\1 in the table and song\1 once parsed.
std::string row(const std::string& mp3, const std::string& note, const std::string& audition = "10.5_25") {
    return "[{\"song_id\":1004,\"song_name\":\"Starter Pulse\",\"song_mp3\":\"" + mp3 + "\",\"song_note\":\"" + note +
           "\",\"isLocal\":0,\"isHotFixSong\":1,\"difficulty\":2,\"audition\":\"" + audition + "\"}]";
}

TEST(SongsmithCatalogue, ReadsTheRowsTheToolNeeds) {
    std::string error;
    auto songs = Catalogue::parse(row("song_1004", "song_1004"), error);
    ASSERT_TRUE(songs) << error;
    ASSERT_EQ(songs->size(), 1u);
    const CatalogueSong& s = songs->front();
    EXPECT_EQ(s.songId, 1004);
    EXPECT_EQ(s.name, "Starter Pulse");
    EXPECT_FALSE(s.isLocal);
    EXPECT_TRUE(s.isHotFix);
    EXPECT_EQ(s.difficulty, 2);
    EXPECT_DOUBLE_EQ(s.auditionStart, 10.5);
    EXPECT_DOUBLE_EQ(s.auditionEnd, 25);
}

TEST(SongsmithCatalogue, RefusesNamesThatWouldLeaveTheirFolderOrReachTheShell) {
    // Table names become file paths and an encoder argument: only plain names pass.
    for (const char* bad : {"../song", "a/b", "song 1", "x;rm", "$(id)", "", "song\\\\1", "it's"}) {
        std::string error;
        EXPECT_FALSE(Catalogue::parse(row(bad, "song_1004"), error)) << bad;
        EXPECT_FALSE(Catalogue::parse(row("song_1004", bad), error)) << bad;
        EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    }
    // End before start, a start that is not a number, no separator, nothing at all; both names are
    // plain, so only the audition can be refused.
    for (const char* bad : {"25_10", "x_20", "30", ""}) {
        std::string error;
        EXPECT_FALSE(Catalogue::parse(row("a", "b", bad), error)) << bad;
    }
}

TEST(SongsmithCatalogue, ShellQuotingKeepsAnArgumentWhole) {
    EXPECT_EQ(Mp3Encoder::shellQuote("plain"), "'plain'");
    // A single quote cannot stand inside single quotes, so it becomes close, escaped quote,
    // reopen; the semicolon stays quoted and starts no second command.
    EXPECT_EQ(Mp3Encoder::shellQuote("it's; rm -rf x"), "'it'\\''s; rm -rf x'");
}

TEST(SongsmithCatalogue, TheScoreMustFitItsRow) {
    struct Case {
        double scoreBpm;
        int rowBpm;
        const char* problem;  // part of the one problem, or "" for none
    };
    // Both 90 and 170 are allowed, and a row BPM of 0 raises no mismatch. The row repeats 89 and
    // 171 so that the range is the one problem.
    for (const Case& c : {Case{90, 90, ""}, Case{170, 170, ""}, Case{124, 0, ""}, Case{89, 89, "outside 90 to 170"},
                          Case{171, 171, "outside 90 to 170"}, Case{124, 120, "the table says 120 BPM"}}) {
        SCOPED_TRACE(c.scoreBpm);
        // Long enough at any of these tempos (48 bars: 68 to 130 s).
        std::string text = "title Starter Pulse\nbpm " + std::to_string(c.scoreBpm) +
                           "\nchords c 1\nsection drop 48 chords=c\n";
        std::string error;
        auto score = ScoreParser::parse(text, error);
        ASSERT_TRUE(score) << error;
        CatalogueSong song;
        song.name = "Starter Pulse";
        song.bpm = c.rowBpm;
        song.auditionEnd = 20;
        std::vector<std::string> problems = SongBuild::checkScore(*score, song);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
}  // namespace songsmith
