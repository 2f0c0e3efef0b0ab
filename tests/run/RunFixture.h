// A headless game over a copy of the shipped assets with test songs of our
// own, for the run core's tests: small beat maps are written per test. The
// test songs have no road unless a test writes one, and the player's car has
// no template, so the level lies on the straight fallback road and no
// contact scores behind a test's back; the HUD and the screens around the
// run are the game's own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/GameLayer.h"
#include "support/TestGame.h"

namespace bw::test {

// One beat-map element as a test writes it (Time in milliseconds, as in the file).
struct El {
    int type;
    float timeMs;
    float x = 0;
    float y = 0;
    std::string other = "";
};

class RunFixture {
public:
    static constexpr int kSong = 9001;        // a shipped song of the test catalogue
    static constexpr int kHotFixSong = 9002;  // a downloaded one
    static constexpr int kMusicSong = 9003;   // a shipped one with real audio (map "run_song_9003")

    explicit RunFixture(int fps = 60);
    ~RunFixture();

    TestGame& tg() { return *tg_; }
    // Writes the beat map of kSong (or of the song whose song_note is `note`).
    void writeMap(const std::vector<El>& elements, const std::string& note = "run_song_9001");
    void writeMapText(const std::string& text, const std::string& note = "run_song_9001");
    // Writes the road template of `song` (both graphics variants).
    void writeRoad(const nlohmann::json& tree, int song = kSong);
    // Settings as the player would have them.
    void setGraphic(int g);
    void setCalibration(int ms);

    // Makes the level from its template and builds song `song`.
    GameLayer* build(int song = kSong);
    // Builds, then starts the run as the camera's start animation would.
    GameLayer* buildAndStart(int song = kSong);
    // Frames until the run clock reaches `seconds` (at most `maxFrames`).
    void runTo(float seconds, int maxFrames = 100000);
    // The level, or null once it is gone.
    GameLayer* level() const { return level_.get(); }
    // The active spawned elements of a kind.
    std::vector<GameObject*> live(BlockType kind) const;

private:
    std::unique_ptr<TempDir> assets_;
    std::unique_ptr<TestGame> tg_;
    Ref<GameLayer> level_;
};

}  // namespace bw::test
