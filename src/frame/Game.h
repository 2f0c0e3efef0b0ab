// The one live game: it owns the engine and the state behind every static
// entry point of the game (GameData, Config, the tables, every s_instance),
// so a test builds a fresh Game and nothing leaks between tests. Its parts
// are put together and the scene is built by bootGame (boot/GameBoot.h),
// which alone knows every part.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace bw {

struct GameOptions {
    EngineOptions engine;
    // Deployment settings, read in order (a later file overrides an earlier one); none = built-in defaults.
    std::vector<std::string> configFiles;
    int songId = 0;                // start this song right after boot (0 = none)
    std::string beatmapFile;       // with songId: play this beat-map file instead
    std::string autoplay;          // "", "full" or "taps"
    int runs = 0;                  // with autoplay: runs to play, then quit (0 = no limit)
    std::string autoplayLanguage;  // with autoplay: first choose this language through the settings
    std::string autoplayRename;    // with autoplay: after the first run, take this leaderboard name
    std::string resultJson;        // append each run's result here
    bool quitAfterRun = false;     // quit once a run's settlement is reached
};

class Game {
public:
    explicit Game(GameOptions opts, std::unique_ptr<Backend> backend = nullptr);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The live game; aborts when there is none.
    static Game& current();
    static Game* currentOrNull();

    Engine& engine() { return *engine_; }
    const GameOptions& options() const { return opts_; }

    // Runs frames until quit, or `maxFrames` when > 0. Answers the frames run.
    long run(long maxFrames);
    bool step() { return engine_->step(); }

    // The state object of type T, created on first use and destroyed with the game
    // (in reverse order of creation).
    template <class T>
    T& state() {
        auto it = states_.find(std::type_index(typeid(T)));
        if (it != states_.end()) return *static_cast<T*>(it->second.ptr);
        auto* p = new T();
        states_.emplace(std::type_index(typeid(T)), Slot{p, [](void* q) { delete static_cast<T*>(q); }, order_++});
        return *p;
    }

private:
    struct Slot {
        void* ptr;
        void (*del)(void*);
        long order;
    };
    GameOptions opts_;
    std::unique_ptr<Engine> engine_;
    std::unordered_map<std::type_index, Slot> states_;
    long order_ = 0;
    Game* previous_ = nullptr;
};

// Shorthand for Game::current().state<T>().
template <class T>
T& gameState() {
    return Game::current().state<T>();
}

}  // namespace bw
