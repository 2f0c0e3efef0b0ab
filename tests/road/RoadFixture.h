// A headless game with a bare level (its own frame loop switched off, so a
// test sets the run clock itself) and the road components registered, for
// the road's tests.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/GameItemData.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameRoadScript.h"
#include "support/TestGame.h"

namespace bw::test {

class RoadFixture {
public:
    RoadFixture();
    ~RoadFixture();

    TestGame& tg() { return *tg_; }
    GameLayer& level() { return *level_.get(); }
    GameObject* levelNode() { return level_->gameObject(); }

    // Copies a road template under the level as its road and gives it the
    // road component, as the level's build does.
    GameRoadScript* addRoad(const nlohmann::json& tpl);
    // Copies a template under `parent` (the level when null).
    GameObject* make(const nlohmann::json& tpl, GameObject* parent = nullptr);
    // A road whose path runs through `points`.
    static nlohmann::json pathRoad(const nlohmann::json& points);
    // A map element of `type` at `seconds`, as the level keeps it.
    static GameItemData item(BlockType type, float seconds, const std::string& other = "");

    void frames(int n) { tg_->frames(n); }

private:
    std::unique_ptr<TestGame> tg_;
    Ref<GameLayer> level_;
};

}  // namespace bw::test
