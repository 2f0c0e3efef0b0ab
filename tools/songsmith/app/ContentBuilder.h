// Regenerates the game's music content: every catalogue song's beat map and
// audio, and the sound effects.
#pragma once
#include <string>

#include "app/SongBuild.h"

namespace songsmith {

struct BuildOptions {
    BuildPaths paths;
    std::string table;      // the song table's JSON file
    int onlySong = 0;       // 0: every song
    bool withAudio = true;  // false: beat maps only
    bool withEffects = true;
    unsigned jobs = 2;  // songs rendered at once
};

class ContentBuilder {
public:
    // Builds everything `options` asks for, printing one line per song; false when anything failed.
    static bool run(const BuildOptions& options);
    // Writes every sound effect as WAV into `folder`; false (with `error`) when one cannot be written.
    static bool writeEffects(const std::string& folder, std::string& error);
};

}  // namespace songsmith
