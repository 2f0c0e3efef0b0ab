/*
 * Runs the whole content build: it parses the song table, selects the songs, builds them on
 * several threads and then writes the sound effects. The workers share the list of songs, an
 * atomic index into it and a success flag, while a mutex guards the printed report. One song's
 * failure doesn't stop the others.
 */
#include "app/ContentBuilder.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "io/Catalogue.h"
#include "io/Mp3Encoder.h"
#include "io/WavWriter.h"
#include "sfx/SoundEffects.h"

namespace songsmith {

bool ContentBuilder::writeEffects(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const std::string& name : SoundEffects::names())
        if (!WavWriter::writeMono(folder + "/" + name + ".wav", SoundEffects::render(name), error)) return false;
    return true;
}

bool ContentBuilder::run(const BuildOptions& o) {
    std::ifstream in(o.table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto songs = Catalogue::parse(text.str(), error);
    if (!in || !songs) {
        std::fprintf(stderr, "songsmith: cannot read the song table %s: %s\n", o.table.c_str(), error.c_str());
        return false;
    }
    // Checked before any song starts, so a missing encoder is reported once instead of after each
    // render.
    if (o.withAudio && !Mp3Encoder::available()) {
        std::fprintf(stderr, "songsmith: the lame encoder is missing (apt-get install lame)\n");
        return false;
    }
    std::vector<CatalogueSong> todo;
    for (const CatalogueSong& s : *songs)
        if (o.onlySong == 0 || s.songId == o.onlySong) todo.push_back(s);
    if (todo.empty()) {
        std::fprintf(stderr, "songsmith: no song %d in the table\n", o.onlySong);
        return false;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex printing;
    auto worker = [&] {
        // The atomic increment gives each worker a different song; a worker ends when its index
        // reaches the list's size.
        for (size_t i; (i = next++) < todo.size();) {
            SongReport r = SongBuild::run(todo[i], o.paths, o.withAudio);
            // Taken after the build, so songs render in parallel while the lines of one report
            // stay together.
            std::lock_guard<std::mutex> lock(printing);
            std::printf("song %d: %.1f s, %zu map elements, %s, drops flat for at most %d bars%s\n", r.songId,
                        r.seconds, r.elements, r.groove.c_str(), r.flatDropBars, r.problems.empty() ? "" : ", FAILED");
            for (const std::string& p : r.problems) std::printf("  %s\n", p.c_str());
            if (!r.problems.empty()) ok = false;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, o.jobs); ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    // Effects belong to no single song, so a build of one song skips them. They are still written
    // when a song failed, but the result stays false.
    if (o.withEffects && o.onlySong == 0) {
        if (!writeEffects(o.paths.assets + "/Audios", error)) {
            std::fprintf(stderr, "songsmith: %s\n", error.c_str());
            return false;
        }
        std::printf("%zu sound effects written\n", SoundEffects::names().size());
    }
    return ok;
}

}  // namespace songsmith
