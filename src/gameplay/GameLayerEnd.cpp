// GameLayer: the end of a run, its result line and the tear-down.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frame/TimerUtil.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/MaterialColorManager.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/RunView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"

namespace bw {

// The order matters: the state and music are stopped first, the result is written and shown while
// the level still holds its numbers, and clearGame comes last because it destroys this object.
void GameLayer::GameOver(bool isSuccess) {
    if (isGameOver) return;
    // Set before any other work, so a second call, even one made from inside the steps below,
    // returns at once and cannot count or record the run twice.
    isGameOver = true;
    Log::info(std::string("GameLayer.GameOver: the run ends, ") + (isSuccess ? "success" : "failure"));
    if (TimerUtil* timers = TimerUtil::s_instance()) timers->cancelEvent(timerName);
    gameState = Consts::GameState::End;
    GameLayerLinks::stopMusic();
    setBlackTunnelSpeed(0);
    // Failed runs leave this counter as it is.
    if (isSuccess) LocalDataScript::addLocalData("PlayCountForPolice", 1);
    writeResultLine(isSuccess);
    seam<RunView>().openResult(isSuccess);
    clearGame();
}

void GameLayer::clearGame() {
    if (GameObject* blocks = block_array.get())
        for (int i = 0; i < blocks->childCount(); ++i) GameObject::destroy(blocks->child(i));
    seam<RunView>().hudClose();
    seam<RunView>().destroyPassGiveCar();
    if (ObjectPool* pool = ObjectPool::existing()) pool->clear();
    MaterialColorManager::clear();
    GameLayerLinks::stopPoliceBegin();
    GameLayerLinks::stopPoliceMid();
    // Last, since it gives up the level itself; the steps above still use its members.
    destroy();
}

// One JSON line per run for whoever started the game with a result file
// (test harnesses, the autopilot's runs).
void GameLayer::writeResultLine(bool isSuccess) const {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    // An empty setting means nobody asked for results, and the run ends without touching the disk.
    std::string file = engine->settings().get("result_json");
    if (file.empty()) return;
    nlohmann::json line = {
        {"songID", songID},
        {"isSuccess", isSuccess},
        {"score", score},
        {"star", star},
        {"gold", gold},
        {"passTime", passTime},
        {"songAllTime", songAllTime},
        {"percent", getMusicPlayPercent()},
        {"grades", grades},
    };
    // A null here means there was no car to ask, which keeps it apart from a car that ended on 0.
    if (auto blood = GameLayerLinks::carCurBlood())
        line["curBlood"] = *blood;
    else
        line["curBlood"] = nullptr;
    std::error_code ec;
    std::filesystem::path path(file);
    // A bare name such as "runs.json" has no folder to create. An error in ec is not reported
    // here; if the folder is unusable, the open below fails and logs it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Append mode keeps the lines of earlier runs in the same file.
    std::ofstream out(file, std::ios::app);
    if (!out) {
        Log::error("GameLayer.GameOver: cannot write the result to " + file);
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace bw
