// Every shipped song's audio, analysed by the game as if a player had brought
// it, mapped at each difficulty and checked by the validator.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "audio/beats/AnalysedMap.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"

namespace bw::mapgen {
namespace {

namespace fs = std::filesystem;

// Each song is analysed once and that result is mapped three times, so differences between the
// maps come from the difficulty alone. An ASSERT ends the whole test at the first song that can't
// be analysed or mapped, while validator problems and counts are recorded and the run goes on.
TEST(ShippedAudioMap, EverySongMapsFairlyAtEveryDifficulty) {
    std::vector<fs::path> songs;
    for (const auto& f : fs::directory_iterator(fs::path(BW_SOURCE_DIR) / "assets/Audios/song"))
        if (f.path().extension() == ".mp3") songs.push_back(f.path());
    // Directory iteration has no specified order, so sorting keeps the printed report the same
    // from run to run.
    std::sort(songs.begin(), songs.end());
    // Without this an empty folder would pass, as the loop would check nothing.
    ASSERT_FALSE(songs.empty());
    for (const fs::path& song : songs) {
        SCOPED_TRACE(song.filename().string());
        beats::BeatAnalysis analysis;
        std::string error;
        ASSERT_TRUE(beats::analyseMp3File(song.string(), analysis, &error)) << error;
        ASSERT_TRUE(analysis.found) << analysis.reason;
        std::cout << song.stem().string() << ": " << analysis.bpm << " BPM, " << analysis.sections.size()
                  << " sections, elements by difficulty";
        // Starting from 0 means the easiest map needs at least one element, and each harder one
        // must then have strictly more than the one before.
        int previous = 0;
        for (int difficulty : {1, 2, 3}) {
            beats::AnalysedMap map;
            ASSERT_TRUE(beats::makeAnalysedMap(analysis, analysis.seconds, difficulty, 1, map, &error)) << error;
            std::vector<std::string> problems =
                BeatMapValidator::validateText(map.json, {6000, analysis.seconds * 1000.0});
            EXPECT_TRUE(problems.empty()) << "difficulty " << difficulty << ": " << problems.front();
            EXPECT_GT(map.elements, previous) << "difficulty " << difficulty;
            previous = map.elements;
            std::cout << " " << map.elements;
        }
        std::cout << "\n";
    }
}

}  // namespace
}  // namespace bw::mapgen
