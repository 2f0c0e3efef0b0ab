/*
 * Takes one song from score text to beat map and MP3, collecting what goes wrong in a report. The
 * score and map checks all run before anything is written, so one pass lists their problems
 * together. Audio comes last: it is rendered, checked for monotony, written as a scratch WAV and
 * encoded.
 */
#include "app/SongBuild.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/Mp3Encoder.h"
#include "io/WavWriter.h"
#include "map/BeatMapGenerator.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "render/Dynamics.h"
#include "render/SongRenderer.h"
#include "score/BeatGrid.h"
#include "score/Groove.h"
#include "score/ScoreParser.h"

namespace songsmith {

namespace fs = std::filesystem;

namespace {
// A folder that can't be created isn't reported here; the file then fails to open and the result
// is false.
bool writeText(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// The map's place follows isHotFix and the audio's follows isLocal, so a song can ship its map and
// still download its audio.
std::string SongBuild::mapPath(const CatalogueSong& row, const BuildPaths& p) {
    return row.isHotFix ? p.cdn + "/velkamore/car/" + row.note + ".json" : p.assets + "/datas/" + row.note + ".json";
}

std::string SongBuild::mp3Path(const CatalogueSong& row, const BuildPaths& p) {
    return row.isLocal ? p.assets + "/Audios/song/" + row.mp3 + ".mp3" : p.cdn + "/velkamore/car/" + row.mp3 + ".mp3";
}

// The limits themselves pass: 90 and 170 BPM, 60 and 150 s, and an audition ending exactly with
// the song.
std::vector<std::string> SongBuild::checkScore(const Score& score, const CatalogueSong& row) {
    std::vector<std::string> out;
    // The written tempo: the grid runs within 0.05 % of it, so a score at 90 BPM is a song at 90 BPM.
    double bpm = score.bpm;
    double seconds = SongRenderer::lengthSeconds(score);
    if (score.title != row.name) out.push_back("the score's title '" + score.title + "' is not '" + row.name + "'");
    if (bpm < 90 || bpm > 170) out.push_back("the tempo " + std::to_string(bpm) + " is outside 90 to 170 BPM");
    // A table tempo of 0 skips this check. Otherwise the score's tempo is rounded first, so 127.6
    // matches 128.
    if (row.bpm != 0 && std::lround(bpm) != row.bpm)
        out.push_back("the table says " + std::to_string(row.bpm) + " BPM, the score " + std::to_string(bpm));
    if (seconds < 60 || seconds > 150) out.push_back("the song lasts " + std::to_string(seconds) + " s, not 60 to 150");
    if (row.auditionEnd > seconds)
        out.push_back("the audition window ends at " + std::to_string(row.auditionEnd) + " s, after the song");
    return out;
}

SongReport SongBuild::run(const CatalogueSong& row, const BuildPaths& paths, bool withAudio) {
    SongReport report;
    report.songId = row.songId;
    // Adds to the problems already found and returns a copy of the report, so a step can stop with
    // a single return.
    auto fail = [&](const std::string& what) {
        report.problems.push_back(what);
        return report;
    };
    std::string scorePath = paths.scores + "/" + std::to_string(row.songId) + ".song";
    std::optional<std::string> text = readText(scorePath);
    if (!text) return fail("no score at " + scorePath);
    std::string error;
    std::optional<Score> score = ScoreParser::parse(*text, error);
    if (!score) return fail(scorePath + ": " + error);
    // Problems found here don't stop the run yet; the map is still generated and validated so that
    // its problems join the list.
    report.problems = checkScore(*score, row);
    report.seconds = SongRenderer::lengthSeconds(*score);
    report.groove = Groove::of(*score);

    BeatMap map = BeatMapGenerator::generate(*score, row.difficulty);
    report.elements = map.size();
    // The score and the renderer count in seconds, the validator in milliseconds: 1.5 s becomes
    // 1500.
    ValidationOptions options{score->map.calmSeconds * 1000.0, report.seconds * 1000.0};
    for (const std::string& p : BeatMapValidator::validate(map, options)) report.problems.push_back("map: " + p);
    // Nothing has been written up to here, so a song with problems leaves its existing map
    // untouched.
    if (!report.problems.empty()) return report;
    if (!writeText(mapPath(row, paths), BeatMapJson::write(map))) return fail("cannot write " + mapPath(row, paths));
    if (!withAudio) return report;

    StereoBuffer audio = SongRenderer::render(*score);
    // Measured on the rendered audio, so it can't run in a build of maps only; flatDropBars then
    // stays 0.
    int flat = Dynamics::longestFlatDropRun(*score, Dynamics::barLevelsDb(*score, audio));
    report.flatDropBars = flat;
    if (flat > Dynamics::kMaxFlatBars)
        return fail("a drop stays within 1 dB of one level for " + std::to_string(flat) +
                    " bars; let layers come and go");
    // The scratch file is named after the song's mp3, so songs built at the same time need
    // different mp3 names.
    std::string wav = paths.work + "/" + row.mp3 + ".wav";
    std::error_code ec;
    fs::create_directories(paths.work, ec);
    fs::create_directories(fs::path(mp3Path(row, paths)).parent_path(), ec);
    if (!WavWriter::writeStereo(wav, audio, error)) return fail(error);
    bool encoded = Mp3Encoder::encode(wav, mp3Path(row, paths), kMp3Kbps, error);
    // Removed before the result is looked at, so a failed encode leaves no WAV behind.
    fs::remove(wav, ec);
    if (!encoded) return fail(error);
    return report;
}

}  // namespace songsmith
