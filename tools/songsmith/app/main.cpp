// songsmith: the game's music tool. See README.md for the score format.
//   songsmith build --table FILE --scores DIR --assets DIR --cdn DIR [--work DIR]
//                   [--only SONG_ID] [--maps-only] [--no-effects] [--jobs N]
//   songsmith render SCORE OUT.wav
//   songsmith map SCORE DIFFICULTY OUT.json
//   songsmith validate [--calm MS] MAP.json...
//   songsmith effects DIR
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ContentBuilder.h"
#include "io/WavWriter.h"
#include "map/BeatMapGenerator.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "render/SongRenderer.h"
#include "score/ScoreParser.h"

using namespace songsmith;

namespace {
// Returns 2, which sets a wrong command line apart from work that failed, which returns 1.
int usage() {
    std::fprintf(stderr,
                 "usage: songsmith build --table FILE --scores DIR --assets DIR --cdn DIR [--work DIR]\n"
                 "                       [--only SONG_ID] [--maps-only] [--no-effects] [--jobs N]\n"
                 "       songsmith render SCORE OUT.wav\n"
                 "       songsmith map SCORE DIFFICULTY OUT.json\n"
                 "       songsmith validate [--calm MS] MAP.json...\n"
                 "       songsmith effects DIR\n");
    return 2;
}

// Only a file that can't be opened gives nullopt; an empty file gives an empty string.
std::optional<std::string> slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Prints the reason itself, whether reading or parsing failed, so callers just return 1 on
// nullopt.
std::optional<Score> loadScore(const std::string& path) {
    auto text = slurp(path);
    if (!text) {
        std::fprintf(stderr, "songsmith: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto score = ScoreParser::parse(*text, error);
    if (!score) std::fprintf(stderr, "songsmith: %s: %s\n", path.c_str(), error.c_str());
    return score;
}

int build(const std::vector<std::string>& a) {
    BuildOptions o;
    // hardware_concurrency may return 0 when the count is unknown, and one thread halves to 0, so
    // at least one job is kept. Eight hardware threads give four jobs.
    o.jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    o.paths.work = "build-songsmith/work";
    for (size_t i = 0; i < a.size(); ++i) {
        // Moves i onto the option's value so that the loop doesn't read it as an option. With
        // "--only 7", i goes from 0 to 1, "7" is returned and the loop continues at 2. An option
        // that ends the list gets an empty string.
        auto value = [&]() -> std::string { return i + 1 < a.size() ? a[++i] : ""; };
        if (a[i] == "--table")
            o.table = value();
        else if (a[i] == "--scores")
            o.paths.scores = value();
        else if (a[i] == "--assets")
            o.paths.assets = value();
        else if (a[i] == "--cdn")
            o.paths.cdn = value();
        else if (a[i] == "--work")
            o.paths.work = value();
        else if (a[i] == "--only")
            o.onlySong = std::atoi(value().c_str());
        else if (a[i] == "--jobs")
            o.jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        else if (a[i] == "--maps-only")
            o.withAudio = false;
        else if (a[i] == "--no-effects")
            o.withEffects = false;
        else
            return usage();
    }
    // These four have no default, and one given without a value is still empty, so it is caught
    // here too. The work folder and the job count keep their defaults.
    if (o.table.empty() || o.paths.scores.empty() || o.paths.assets.empty() || o.paths.cdn.empty()) return usage();
    return ContentBuilder::run(o) ? 0 : 1;
}

int validate(const std::vector<std::string>& a) {
    ValidationOptions o;
    int bad = 0, files = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // The calm time holds for the maps named after it, until another --calm changes it; maps
        // named earlier are checked with the value in force then. As the last argument it has no
        // value and is taken as a file name.
        if (a[i] == "--calm" && i + 1 < a.size()) {
            o.calmUntilMs = std::atof(a[++i].c_str());
            continue;
        }
        ++files;
        auto text = slurp(a[i]);
        // An unreadable file becomes a problem of its own, so it is printed and counted like a bad
        // map and the remaining files are still checked.
        std::vector<std::string> problems = text ? BeatMapValidator::validateText(*text, o)
                                                 : std::vector<std::string>{"cannot be read"};
        for (const std::string& p : problems) std::printf("%s: %s\n", a[i].c_str(), p.c_str());
        if (!problems.empty()) ++bad;
    }
    // Reached with no map named, as when only --calm and its value are given.
    if (files == 0) return usage();
    std::printf("%d of %d maps are good\n", files - bad, files);
    return bad == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) return usage();
    std::string command = a[0];
    // With the command removed, a[0] is its first argument, and the sizes tested below count
    // arguments only.
    a.erase(a.begin());
    if (command == "build") return build(a);
    if (command == "validate") return validate(a);
    // The argument count is part of the test, so a known command with the wrong number of
    // arguments falls through to the usage text.
    if (command == "effects" && a.size() == 1) {
        std::string error;
        if (ContentBuilder::writeEffects(a[0], error)) return 0;
        std::fprintf(stderr, "songsmith: %s\n", error.c_str());
        return 1;
    }
    if (command == "render" && a.size() == 2) {
        auto score = loadScore(a[0]);
        if (!score) return 1;
        std::string error;
        // Needs only a score that parses: no table row is involved, so title, tempo and length go
        // unchecked, and the output stays a WAV.
        if (WavWriter::writeStereo(a[1], SongRenderer::render(*score), error)) return 0;
        std::fprintf(stderr, "songsmith: %s\n", error.c_str());
        return 1;
    }
    if (command == "map" && a.size() == 3) {
        auto score = loadScore(a[0]);
        if (!score) return 1;
        std::ofstream out(a[2], std::ios::binary | std::ios::trunc);
        // The map is written without validation; the validate command can check the file
        // afterwards.
        out << BeatMapJson::write(BeatMapGenerator::generate(*score, std::atoi(a[1].c_str())));
        // The stream also tests false when the file couldn't be opened, so that case returns 1 as
        // well.
        return out ? 0 : 1;
    }
    return usage();
}
