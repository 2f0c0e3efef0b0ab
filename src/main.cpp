// beatway: the game, its headless runs for tests and checks, and its benchmarks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/beats/AnalysedMap.h"
#include "audio/beats/BeatAnalysis.h"
#include "boot/AssetCheck.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "mymusic/MusicFolder.h"
#include "mymusic/MyMusicLibrary.h"
#include "mymusic/OwnSongMaker.h"
#include "mymusic/OwnSongRules.h"
#include "pass/RankLayer.h"
#include "platform/core/Log.h"
#include "platform/core/Md5.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/WindowFit.h"
#include "util/LanguageManager.h"
#include "util/MyFileUtil.h"

#ifndef BEATWAY_VERSION
// Stands in when the build defines no version; --version prints it.
#define BEATWAY_VERSION "dev"
#endif

namespace {

// Goes to stdout for --help, and to stderr after the message about an unknown option. The exit
// codes it lists are a promise to scripts, so keep them in step with parse() and main().
const char* kUsage =
    "beatway [options]\n"
    "  --headless            no window; fixed time step; virtual audio device\n"
    "  --data-dir DIR        data folder (default $XDG_DATA_HOME/beatway)\n"
    "  --config FILE         deployment settings (defaults built in; see config/README.md); may be\n"
    "                        given more than once: later files override earlier ones\n"
    "  --frames N            quit after N frames\n"
    "  --fps F               frame rate; headless step is 1/F (default 60)\n"
    "  --size WxH            window or virtual screen in pixels (default: a window of the 720x1560\n"
    "                        shape fitted to the display, as last left; headless 720x1560)\n"
    "  --safe-top PX         unsafe band at the top of the screen (a notch), pixels\n"
    "  --screenshot FILE     write the last frame as PNG (window build)\n"
    "  --song ID             start this song right after boot, as the home screen's play button would\n"
    "  --beatmap FILE        with --song: play this beat-map file with that song's audio\n"
    "  --autoplay [MODE]     the autopilot plays: full (default) or taps through pointer input,\n"
    "                        keys through key presses alone\n"
    "  --autoplay-language CODE  with --autoplay: first change the language (US, CN, RU, ...) through\n"
    "                        the settings screens, then play\n"
    "  --autoplay-rename NAME  with --autoplay: after the first run, open the leaderboard from the\n"
    "                        battle pass, type NAME into the name field, then play on\n"
    "  --runs N              with --autoplay: play N runs, then quit; with --song, that song N times\n"
    "                        (songs the game starts by itself in between are played, not counted)\n"
    "  --result-json FILE    when a run ends, append its result as one JSON line\n"
    "  --quit-after-run      quit once the run's settlement is reached\n"
    "  --log FILE            also write the log to FILE\n"
    "  --check-assets [DIR]  check every resource path the tables, templates and code name (in DIR,\n"
    "                        default the game's assets); one line per problem, exit code 1 if any\n"
    "  --analyse FILE.mp3    find the tempo, beats and sections of an MP3 file and print them; exit\n"
    "                        code 1 when it cannot be decoded or has no regular beat\n"
    "  --out MAP.json        with --analyse: also write the beat map the game would play; exit code 1\n"
    "                        with the reason when no map can be made\n"
    "  --difficulty N        with --out or --song-file: 1 gentle, 2 (default) or 3 busy\n"
    "  --song-file FILE.mp3  play an MP3 file of your own straight away; its beat map is made first\n"
    "                        (kept in the data folder, so the next start is at once)\n"
    "  --music-dir DIR       the folder the home screen's \"My music\" tab lists (default\n"
    "                        $XDG_MUSIC_DIR, else the desktop's music folder, else ~/Music)\n"
    "  --help, --version\n"
    "controls: drag or Left/Right (A/D, stick, d-pad) steer; double tap, Space or A spin; Escape or\n"
    "  Start pause; Escape or B back; Tab/arrows or d-pad move the focus, Enter presses; F11 full screen\n"
    "exit status: 0 done; 1 the game could not start, or the song asked for could not be\n"
    "  loaded; 2 a bad command line or a song id not in the catalogue; 3 an unattended run\n"
    "  (--autoplay, or --headless with --quit-after-run) stopped making progress\n";

// What the command line asked for. `game` is handed to the Game as it stands; the other fields are
// used by main() and the commands around it.
struct Cli {
    bw::GameOptions game;
    // 0 means --frames was not given, since parse() accepts only 1 and up.
    long frames = 0;
    std::string screenshot;
    std::string logFile;
    bool checkAssets = false;
    // Set by --size alone, so that restoring the window placement can tell a size that was asked
    // for from the default one.
    bool sizeForced = false;
    std::string checkAssetsDir;
    std::string analyseFile;
    std::string mapOut;
    std::string songFile;
    std::string musicDir;
    int difficulty = bw::MyMusicLibrary::kDefaultDifficulty;
    // The value alone cannot show whether --difficulty was typed, because typing the default gives
    // the same number. parse() needs to know, to refuse the option where it would have no effect.
    bool difficultyGiven = false;
};

// A variable that is set but empty counts as unset. With neither variable the folder is relative,
// so it depends on where the program was started.
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/beatway";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/beatway";
    return "beatway-data";
}

// Reads a whole decimal number within lo to hi, both included. Text after the digits fails, as in
// "12x", where `end` stops at the x. A number too large for long comes back from strtol as the
// largest long, which the range test then refuses as long as hi is smaller. `out` is written only
// on success.
bool parseLong(const char* s, long& out, long lo, long hi) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A name the leaderboard's field takes whole, as typed: a row would show it unchanged
// (no control characters, nothing malformed, not longer than the field).
bool isLeaderboardName(const std::string& name) { return !name.empty() && bw::RankLayer::fitName(name) == name; }

// Writes the beat map of an analysed file, as the game makes it for that file; the exit code.
int writeMapCommand(const Cli& cli, const bw::beats::BeatAnalysis& a) {
    // The same bytes serve twice: screen() judges them before any map is made, and their MD5 gives
    // the seed below.
    std::string bytes = bw::MyFileUtil::ReadFileByLine(cli.analyseFile);
    bw::OwnSongMap m;
    if (!bw::OwnSongMaker::screen(bytes, m))
        return std::fprintf(stderr, "beatway: --analyse: no map: %s\n", m.detail.c_str()), 1;
    bw::beats::AnalysedMap map;
    std::string error;
    // The length found by the analysis comes first; the one from screen() fills in when the
    // analysis has none.
    const double seconds = a.seconds > 0 ? a.seconds : m.seconds;
    // The seed is derived from the file's contents, so renaming or moving the MP3 does not change
    // it.
    if (!bw::beats::makeAnalysedMap(a, seconds, cli.difficulty, bw::OwnSongMaker::seedOf(bw::md5Hex(bytes)), map,
                                    &error))
        return std::fprintf(stderr, "beatway: --analyse: no map: %s\n", error.c_str()), 1;
    std::string why;
    int err = 0;
    // Stored is the one outcome that counts as written; for the others `why` carries the reason to
    // the user.
    if (bw::MyFileUtil::writeWholeFile(cli.mapOut, map.json, why, err) != bw::MyFileUtil::WholeWrite::Stored)
        return std::fprintf(stderr, "beatway: --out: cannot write %s: %s\n", cli.mapOut.c_str(), why.c_str()), 1;
    std::printf("map: %d elements at difficulty %d\n", map.elements, cli.difficulty);
    return 0;
}

// Prints what the beat analysis finds in an MP3 file; the exit code of --analyse.
int analyseCommand(const Cli& cli) {
    bw::beats::BeatAnalysis a;
    std::string error;
    // A file that cannot be analysed is an error and goes to stderr. A file that was analysed but
    // has no tempo is a finding, so it is printed to stdout below; both exit with 1.
    if (!bw::beats::analyseMp3File(cli.analyseFile, a, &error)) {
        std::fprintf(stderr, "beatway: --analyse: %s\n", error.c_str());
        return 1;
    }
    if (!a.found) {
        std::printf("no tempo found: %s\n", a.reason.c_str());
        return 1;
    }
    std::printf("tempo %.1f BPM, %zu beat%s, %zu section%s\n", a.bpm, a.beats.size(), a.beats.size() == 1 ? "" : "s",
                a.sections.size(), a.sections.size() == 1 ? "" : "s");
    // The tempo line is already out by now, so it appears even when making or writing the map then
    // fails.
    return cli.mapOut.empty() ? 0 : writeMapCommand(cli, a);
}

// Makes (or finds made) the song of --song-file before the game starts; false when it cannot be played.
bool prepareSongFile(Cli& cli, bw::OwnSongMap& out) {
    // Lies inside the data folder, so parse() must have settled dataDir before this runs.
    const std::string folder = cli.game.engine.dataDir + "/download";
    // -1 differs from every tenth, so 0 % is printed too; it also still reads -1 afterwards if no
    // progress was ever reported.
    int shown = -1;
    bw::beats::AnalyseWatch watch;
    // Prints only when the tenth changes: 0.37 gives 3 and shows 30 %, and 0.39 then prints
    // nothing. The carriage return writes over the previous figure on the same line. `shown` is
    // captured by reference, so the callback must not be used after this function returns.
    watch.progress = [&shown](float p) {
        int tenth = static_cast<int>(p * 10);
        if (tenth == shown) return;
        shown = tenth;
        std::fprintf(stderr, "\rbeatway: making the beat map: %d %%", tenth * 10);
    };
    const auto t0 = std::chrono::steady_clock::now();
    out = bw::OwnSongMaker::make(cli.songFile, cli.difficulty, folder, watch);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Ends the progress line, which has no newline of its own, before anything else is written;
    // without progress there is no line to end.
    if (shown >= 0) std::fputs("\n", stderr);
    if (out.state != bw::OwnSongMap::State::Ready) {
        std::fprintf(stderr, "beatway: --song-file: %s cannot be played: %s\n", cli.songFile.c_str(),
                     out.detail.c_str());
        return false;
    }
    // `analysed` tells a map made just now from one that was already in the folder, where the time
    // taken is merely that of finding it.
    bw::Log::info("--song-file: " + std::string(out.analysed ? "made" : "found made") + " in " + std::to_string(took) +
                  " s: " + out.mapName);
    // The game starts the file through the ordinary song id. parse() refuses --song together with
    // --song-file, so no other choice is overwritten here, and main() later stores the song's row
    // under this same id.
    cli.game.songId = bw::OwnSongRules::kLastId;
    return true;
}

// Answers -1 to go on, else the exit code.
int parse(int argc, char** argv, Cli& cli) {
    // Options are read from left to right, so a repeated one replaces its earlier value, except
    // --config, which collects its files in order. The defaults must be set before the loop, or
    // they would undo what was typed.
    auto& e = cli.game.engine;
    e.headless = false;
    e.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` past the value it returns, so the loop does not read that value as an option.
        // With nothing left it prints what is lacking and answers null, which the callers turn
        // into exit code 2.
        auto need = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "beatway: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        // Scratch for the number options. Each copies it to its own field once parseLong has
        // accepted it, so the cast to int cannot overflow within the ranges used.
        long v = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("beatway %s\n", BEATWAY_VERSION);
            return 0;
        } else if (a == "--headless") {
            e.headless = true;
        } else if (a == "--data-dir") {
            const char* d = need("a folder");
            if (!d) return 2;
            e.dataDir = d;
        } else if (a == "--config") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.game.configFiles.push_back(f);
        } else if (a == "--frames") {
            const char* n = need("a count");
            if (!n || !parseLong(n, v, 1, 1000000000)) return std::fprintf(stderr, "beatway: bad --frames\n"), 2;
            cli.frames = v;
        } else if (a == "--fps") {
            const char* n = need("a rate");
            if (!n || !parseLong(n, v, 1, 1000)) return std::fprintf(stderr, "beatway: bad --fps\n"), 2;
            e.fps = static_cast<int>(v);
        } else if (a == "--size") {
            const char* s = need("WxH");
            int w = 0, h = 0;
            if (!s || std::sscanf(s, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
                return std::fprintf(stderr, "beatway: bad --size (want e.g. 720x1560)\n"), 2;
            // Both fields change together, and only after the whole size has passed.
            e.width = w;
            e.height = h;
            cli.sizeForced = true;
        } else if (a == "--safe-top") {
            const char* n = need("pixels");
            if (!n || !parseLong(n, v, 0, 4096)) return std::fprintf(stderr, "beatway: bad --safe-top\n"), 2;
            e.safeTop = static_cast<int>(v);
        } else if (a == "--screenshot") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.screenshot = f;
        } else if (a == "--song") {
            const char* n = need("a song id");
            // Ids start at 1 because 0 stands for no song in the checks after the loop.
            if (!n || !parseLong(n, v, 1, 99999999)) return std::fprintf(stderr, "beatway: bad --song\n"), 2;
            cli.game.songId = static_cast<int>(v);
        } else if (a == "--beatmap") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.game.beatmapFile = f;
        } else if (a == "--autoplay") {
            // The mode is optional, so the next argument is looked at first and taken only when it
            // is one of the three words. In "--autoplay --runs 3" the mode stays "full" and --runs
            // is read as an option on the next turn.
            cli.game.autoplay = "full";
            if (i + 1 < argc && (std::strcmp(argv[i + 1], "full") == 0 || std::strcmp(argv[i + 1], "taps") == 0 ||
                                 std::strcmp(argv[i + 1], "keys") == 0))
                cli.game.autoplay = argv[++i];
        } else if (a == "--autoplay-language") {
            const char* c = need("a language code");
            if (!c || !bw::LanguageManager::checkHasCountry(c))
                return std::fprintf(stderr,
                                    "beatway: bad --autoplay-language (want one of US CN ID VN RU PT ES TH HI TR)\n"),
                       2;
            cli.game.autoplayLanguage = c;
        } else if (a == "--autoplay-rename") {
            const char* n = need("a name");
            // The name is refused here if fitName would change it, rather than being shortened
            // without a word.
            if (!n || !isLeaderboardName(n))
                return std::fprintf(stderr, "beatway: bad --autoplay-rename (want 1 to %d printable characters)\n",
                                    bw::RankLayer::kNameChars),
                       2;
            cli.game.autoplayRename = n;
        } else if (a == "--runs") {
            const char* n = need("a count");
            if (!n || !parseLong(n, v, 1, 100000)) return std::fprintf(stderr, "beatway: bad --runs\n"), 2;
            cli.game.runs = static_cast<int>(v);
        } else if (a == "--result-json") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.game.resultJson = f;
        } else if (a == "--quit-after-run") {
            cli.game.quitAfterRun = true;
        } else if (a == "--check-assets") {
            cli.checkAssets = true;
            // The folder is optional too. Anything that does not begin with "--" is taken as the
            // folder; otherwise checkAssetsDir stays empty and the next argument is read as an
            // option.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) cli.checkAssetsDir = argv[++i];
        } else if (a == "--analyse") {
            const char* f = need("an MP3 file");
            if (!f) return 2;
            cli.analyseFile = f;
        } else if (a == "--out") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.mapOut = f;
        } else if (a == "--difficulty") {
            const char* n = need("1, 2 or 3");
            if (!n || !parseLong(n, v, 1, 3))
                return std::fprintf(stderr, "beatway: bad --difficulty (want 1, 2 or 3)\n"), 2;
            cli.difficulty = static_cast<int>(v);
            cli.difficultyGiven = true;
        } else if (a == "--song-file") {
            const char* f = need("an MP3 file");
            if (!f) return 2;
            cli.songFile = f;
        } else if (a == "--music-dir") {
            const char* d = need("a folder");
            if (!d) return 2;
            cli.musicDir = d;
        } else if (a == "--log") {
            const char* f = need("a file");
            if (!f) return 2;
            cli.logFile = f;
        } else {
            std::fprintf(stderr, "beatway: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // Rules between options wait until all have been read, so that their order on the command line
    // does not matter: "--out m.json --analyse a.mp3" is as good as the reverse.
    if (!cli.mapOut.empty() && cli.analyseFile.empty())
        return std::fprintf(stderr, "beatway: --out needs --analyse\n"), 2;
    // Each of these decides what is played, and --song-file later fills in songId itself, so they
    // exclude one another.
    if (!cli.songFile.empty() && (cli.game.songId != 0 || !cli.game.beatmapFile.empty()))
        return std::fprintf(stderr, "beatway: --song-file cannot go with --song or --beatmap\n"), 2;
    // Difficulty only shapes a map that is about to be made, so without such a map the option is
    // refused instead of ignored.
    if (cli.difficultyGiven && cli.mapOut.empty() && cli.songFile.empty())
        return std::fprintf(stderr, "beatway: --difficulty needs --out or --song-file\n"), 2;
    if (!cli.game.beatmapFile.empty() && cli.game.songId == 0)
        return std::fprintf(stderr, "beatway: --beatmap needs --song\n"), 2;
    if (!cli.game.autoplayLanguage.empty() && cli.game.autoplay.empty())
        return std::fprintf(stderr, "beatway: --autoplay-language needs --autoplay\n"), 2;
    if (!cli.game.autoplayRename.empty() && cli.game.autoplay.empty())
        return std::fprintf(stderr, "beatway: --autoplay-rename needs --autoplay\n"), 2;
    if (cli.game.runs > 0 && cli.game.autoplay.empty())
        return std::fprintf(stderr, "beatway: --runs needs --autoplay\n"), 2;
    // A negative answer is needed because 0 already means a finished --help or --version.
    return -1;
}

}  // namespace

// Runs in a fixed order: the commands that need no game, the data folder and logs, the map for
// --song-file, the window, the Game, its boot, the library's rows, and then the run. Each stage
// relies on the ones before it.
int main(int argc, char** argv) {
    Cli cli;
    int rc = parse(argc, argv, cli);
    if (rc >= 0) return rc;
    // These two commands end here, before the data folder and log files are set up, so they run
    // without a window or a Game. Asset checking wins if both were asked for.
    if (cli.checkAssets) return bw::AssetCheck::runCommand(cli.checkAssetsDir);
    if (!cli.analyseFile.empty()) return analyseCommand(cli);
    auto& eo = cli.game.engine;
    // With an error_code create_directories reports failure instead of throwing, and the result is
    // not looked at, so a folder that cannot be made does not end the program at this point.
    std::error_code ec;
    std::filesystem::create_directories(eo.dataDir, ec);
    bw::Log::addFile(eo.dataDir + "/logs/beatway.log");
    // This log is an addition to the one in the data folder; failing to open it gives a warning
    // and the game still starts.
    if (!cli.logFile.empty() && !bw::Log::addFile(cli.logFile))
        std::fprintf(stderr, "beatway: cannot write the log file %s\n", cli.logFile.c_str());

    // Made before the window opens: a window that answers nothing for a second looks hung.
    bw::OwnSongMap songFile;
    // Must also come before the Game is built, since it writes the song id into the options the
    // Game receives.
    if (!cli.songFile.empty() && !prepareSongFile(cli, songFile)) return 1;
    std::unique_ptr<bw::Backend> backend;
    // Without a window the backend stays null, and the Game is handed that null pointer.
    if (!eo.headless) {
        std::string err;
        backend = bw::makeWindowBackend(eo, &err);
        if (!backend) {
            std::fprintf(stderr, "beatway: cannot open a window (%s); use --headless where there is no display\n",
                         err.c_str());
            return 1;
        }
    }
    // Ownership of the backend passes to the Game here, so the local pointer must not be used
    // afterwards.
    bw::Game game(cli.game, std::move(backend));
    if (!eo.headless) bw::restoreWindowPlacement(game.engine(), cli.sizeForced);
    if (!bootGame(game)) return 1;
    if (!cli.musicDir.empty()) bw::MyMusicLibrary::get().setFolder(cli.musicDir);
    // Uses the id set by prepareSongFile and the map result it filled in, so it applies to
    // --song-file alone.
    if (!cli.songFile.empty())
        bw::MyMusicLibrary::putRow(cli.game.songId, bw::MusicFolder::describe(cli.songFile), songFile, cli.difficulty);
    // Passes 0 when --frames was not given.
    game.run(cli.frames);
    // Taken before the screenshot, so that a picture that cannot be saved can still replace it
    // with 1.
    int status = bw::commandLineExitStatus(game);
    if (!cli.screenshot.empty()) {
        // Asking for a screenshot without a window is only warned about; the run's own status
        // stands.
        if (eo.headless) {
            bw::Log::warn("--screenshot needs the window build; nothing written");
        } else if (!game.engine().saveScreenshot(cli.screenshot)) {
            bw::Log::error("could not write the screenshot " + cli.screenshot);
            return 1;
        }
    }
    return status;
}
