// GameLayer: block hits, row judgements and points, fever, the miss check.
#include "gameplay/CloudTubeScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/RunView.h"
#include "platform/core/GameObject.h"

namespace bw {
namespace {

constexpr float kRowWindow = 0.05f;
constexpr float kFeverPerHit = 0.02f;

void setCarFever(GameObject* car, bool on) {
    if (!car) return;
    if (GameObject* fever = car->find("carParent/BC_Car/Fever")) fever->setActive(on);
}

}  // namespace

// Groups hits into rows by their time and feeds the fever bar. Points are not given here: update
// judges the row when comboCD runs out. An element without song data is ignored.
void GameLayer::hitBlock(const GameItemData& gameItemData) {
    if (!gameItemData.has()) return;
    if (!gameItemData.songData->roadLight.empty())
        if (CloudTubeScript* lights = CloudTubeScript::s_instance()) lights->show(gameItemData.songData->roadLight);

    // Must be worked out before before_gameItemData is overwritten below. Three blocks sharing one
    // time, hit within the window, give comboCount 1, 2, 3; a block with another time starts again
    // at 1.
    bool sameRow = before_gameItemData.has() && comboCD > 0 && gameItemData.time == before_gameItemData.time;
    comboCount = sameRow ? comboCount + 1 : 1;
    before_gameItemData = gameItemData;
    comboCD = kRowWindow;

    // Single precision on purpose: fifty additions of 0.02 stay just below 1,
    // so fever starts on the 51st hit.
    feverProgress += kFeverPerHit;
    // During fever further hits only refill the bar, held at 1; startFever is not run again.
    if (feverProgress >= 1) {
        feverProgress = 1;
        if (!isFever) startFever();
    }
    setFeverProgress(feverProgress);
}

void GameLayer::startFever() {
    isFever = true;
    seam<RunView>().fever(true);
    setCarFever(obj_car.get(), true);
    GameLayerLinks::playSound("fever");
}

void GameLayer::endFever() {
    isFever = false;
    seam<RunView>().fever(false);
    setCarFever(obj_car.get(), false);
}

void GameLayer::setFeverProgress(float progress) { seam<RunView>().feverBar(progress); }

// During fever the call is ignored, so the bar keeps draining from where it stands.
void GameLayer::feverProgressZero() {
    if (isFever) return;
    feverProgress = 0;
    setFeverProgress(0);
}

void GameLayer::playHitBlockSound(const GameItemData& gameItemData) {
    switch (gameItemData.blockType) {
        case BlockType::Standard:
        case BlockType::Move:
            // Blocks of one row share a time, so hitting several at once plays a single hitCube.
            // Coins and stars sound on every hit.
            if (gameItemData.time != beforeHitBlockTime) {
                beforeHitBlockTime = gameItemData.time;
                GameLayerLinks::playSound("hitCube");
            }
            break;
        case BlockType::Coin: GameLayerLinks::playSound("getgold"); break;
        case BlockType::Star: GameLayerLinks::playSound("getStar"); break;
        default: break;
    }
}

// Returns 0 to 3, which judgeRow uses as an index into grades. For a row of 4: 4 hits give 3, 3
// hits give 2 (0.75 is not above 0.75), 2 hits give 2, 1 hit gives 1, and none gives 0.
int GameLayer::gradeOf(int n, int rowCount) {
    if (n <= 0) return 0;
    // A row size that was never set counts the hits as the whole row.
    float r = rowCount > 0 ? static_cast<float>(n) / static_cast<float>(rowCount) : 1.0f;
    if (r > 0.75f) return 3;
    if (r > 0.4f) return 2;
    return 1;
}

// Three hits in a Standard row of 4 give 30 points and grade 2, or 60 points if fever is on at the
// moment of judging. Zero hits reset comboTotal and count in grades[0]. Coins and stars score
// without touching the combo or the grades.
RowJudgement GameLayer::judgeRow(const MissBlockData& data, int n) {
    RowJudgement out;
    switch (data.blockType) {
        case BlockType::Standard:
        case BlockType::Move:
            comboTotal = n <= 0 ? 0 : comboTotal + n;
            out.points = n * 10;
            out.grade = gradeOf(n, data.rowCount);
            ++grades[static_cast<size_t>(out.grade)];
            break;
        case BlockType::Coin: out.points = n * 15; break;
        case BlockType::Star: out.points = n * 100; break;
        default: break;
    }
    if (isFever) out.points *= 2;
    score += out.points;
    out.comboTotal = comboTotal;
    return out;
}

// The view is asked first; only when it returns false is the row judged directly, so the score
// does not depend on the view being able to show it.
void GameLayer::showHitPinZhi(const MissBlockData& data, int n, const std::string& from) {
    if (!seam<RunView>().showHitPinZhi(data, n, from)) judgeRow(data, n);
}

// Deals with one row per call, the one at the front of the queue.
void GameLayer::checkMiss() {
    if (gameState != Consts::GameState::Gaming || missBlockData.empty()) return;
    // A copy, so it stays valid whatever happens to the queue during the calls below.
    const MissBlockData first = missBlockData.front();
    if (first.rowCount == 1) {
        showHitPinZhi(first, 0, "GameLayer.checkMiss");
        missBlockData.pop_front();
        return;
    }
    int sameTime = 0;
    // With rowCount 3, three entries left mean one judgement with 0 hits; two left mean no
    // judgement. Either way the row's entries are then removed, so the next call meets a different
    // time.
    for (const MissBlockData& m : missBlockData)
        if (m.time == first.time) ++sameTime;
    // Only a row that went past wholly unhit is a miss; a partly hit row was judged by its hits.
    if (sameTime == first.rowCount) showHitPinZhi(first, 0, "GameLayer.checkMiss");
    std::erase_if(missBlockData, [t = first.time](const MissBlockData& m) { return m.time == t; });
}

}  // namespace bw
