// A booted game with the home screen, plus the end of a bare run handed to the
// settlement exactly as the run loop hands it over (GameLayer.GameOver).
#pragma once
#include <functional>
#include <string>

#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "result/GameResultLayer.h"
#include "support/ScreenFixture.h"

namespace bw::test {

struct RunResult {
    int songId = 1004;
    int score = 1000;
    int gold = 200;
    int star = 2;
    float passTime = 100;
    float songAllTime = 100;
};

class ResultFixture {
public:
    explicit ResultFixture(TestGameOptions o = {}) : fx(o) {}
    ScreenFixture fx;

    // A run in the Gaming state with these results (no map, road or car).
    GameLayer* run(const RunResult& r = {}) {
        GameLayer* level = fx.bareLevel(r.songAllTime);
        level->songID = r.songId;
        level->score = r.score;
        level->gold = r.gold;
        level->star = r.star;
        level->passTime = r.passTime;
        return level;
    }
    // Ends `level` as the run loop does and answers the settlement it opened.
    GameResultLayer* finish(GameLayer* level, bool isSuccess = true) {
        level->GameOver(isSuccess);
        return GameResultLayer::s_instance();
    }
    GameResultLayer* settle(const RunResult& r = {}, bool isSuccess = true) { return finish(run(r), isSuccess); }
    // Changes song `id`'s stored record.
    void editSong(int id, const std::function<void(LocalSongData&)>& fn) {
        LocalSongData rec = *GameData::getLocalSongData(id);
        fn(rec);
        GameData::changeLocalSongData(rec);
    }
    static std::string textOf(const Ref<Text>& t) { return t ? t->text() : std::string("<none>"); }
};

}  // namespace bw::test
