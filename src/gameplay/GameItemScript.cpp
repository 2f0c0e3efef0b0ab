/*
 * Runs one road element from placement to removal. init() stores the data, puts the node on the
 * road, arranges it by kind and adds a hint arrow where one is due; update() compares the run
 * clock with the element's time to record a miss and later remove it. destroy() empties
 * gameItemData, and that empty value marks the block as idle, so update() and a second destroy()
 * do nothing until init() is called again.
 */
#include "gameplay/GameItemScript.h"

#include <charconv>
#include <cmath>

#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "profile/GameData.h"

namespace bw {
namespace {

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool readInteger(const std::string& text, int& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    // from_chars accepts neither leading spaces nor a plus sign. The spaces are trimmed above, but
    // "+3" is refused here, as is "12x", where reading stops before the end.
    auto [p, ec] = std::from_chars(t.data(), end, out);
    return ec == std::errc() && p == end;
}

// New players' first two runs show hint arrows over the early blocks.
constexpr float kArrowBefore = 8.0f;
// Seconds past the element's time: an element at 12 counts as missed from about 12.1 and is
// removed from about 13.
constexpr float kMissAfter = 0.1f;
constexpr float kRemoveAfter = 1.0f;

}  // namespace

bool GameItemScript::readNumber(const std::string& text, float& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    // from_chars does not take a leading plus, so it is stepped over, and "+1.5" reads as 1.5.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const char* end = t.data() + t.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Tells whether Other can be used by the kind of element. A reason is written only for a bad
// value; an empty item returns false without one, and kinds not listed accept any text.
bool GameItemScript::checkOther(const GameItemData& item, std::string* why) {
    if (!item.has()) return false;
    const std::string& other = item.songData->Other;
    float v = 0;
    int n = 0;
    switch (item.blockType) {
        case BlockType::Move:
            if (readNumber(other, v) && v > 0) return true;
            if (why) *why = "the slide time in Other is not a positive number: '" + other + "'";
            return false;
        case BlockType::DaBaiChui:
            if (readNumber(other, v) && v > 0) return true;
            if (why) *why = "the swing factor in Other is not a positive number: '" + other + "'";
            return false;
        case BlockType::ShiZiJia:
            if (readNumber(other, v) && v > 0) return true;
            if (why) *why = "the turn time in Other is not a positive number: '" + other + "'";
            return false;
        case BlockType::PingZhang:
            if (readInteger(other, n)) return true;
            if (why) *why = "the colour scheme in Other is not a whole number: '" + other + "'";
            return false;
        default: return true;
    }
}

GameObject* GameItemScript::firstChild() const {
    GameObject* o = gameObject();
    return o->childCount() > 0 ? o->child(0) : nullptr;
}

void GameItemScript::enableCollider(GameObject* obj) {
    if (!obj) return;
    if (auto* c = obj->getComponent<BoxCollider>()) c->setEnabled(true);
}

void GameItemScript::init(const GameItemData& _gameItemData) {
    gameItemData = _gameItemData;
    isMiss = false;
    if (!gameItemData.has()) return;
    Transform& t = transform();
    // The road pose is set afresh before setUpByKind(), because several kinds add their offset to
    // the current position.
    t.setPosition(GameLayerLinks::roadPos(gameItemData.time));
    t.setRotation(GameLayerLinks::roadRotate(gameItemData.time));
    setUpByKind();
    // The node stands at the calibrated time, while the hint, miss and removal checks use the
    // element's own time. It must be set before placeHintArrow(), which reads it.
    time = gameItemData.songTime();
    // A reused block may still carry the arrow of its earlier use.
    if (arrow) GameObject::destroy(arrow.get());
    arrow.reset();
    placeHintArrow();
    enableCollider(gameObject());
}

void GameItemScript::setUpByKind() {
    const SongData& d = *gameItemData.songData;
    Transform& t = transform();
    GameObject* first = firstChild();
    switch (gameItemData.blockType) {
        case BlockType::Standard:
        case BlockType::DiCi:
            if (first) {
                first->transform().setLocalPosition({d.Pos_x, 0, 0});
                enableCollider(first);
            }
            break;
        case BlockType::Move: {
            if (!first) break;
            first->transform().setLocalPosition({d.Pos_x, 0, 0});
            float dur = 0;
            readNumber(d.Other, dur);
            // Other is in milliseconds. With "1000" the block takes 0.5 s to go 2 to the right, 1
            // s to cross 4 to the left and 0.5 s to return, so the speed is steady and a round
            // lasts 2 s.
            dur /= 1000.0f;
            // An earlier slide of a reused block would otherwise pull against the new one.
            Tween::killAll(first);
            Tween::sequence()
                .append(Tween::localMoveX(first, d.Pos_x + 2, dur / 2).setEase(Ease::Linear))
                .append(Tween::localMoveX(first, d.Pos_x - 2, dur).setEase(Ease::Linear))
                .append(Tween::localMoveX(first, d.Pos_x, dur / 2).setEase(Ease::Linear))
                .setLoops(-1);
            break;
        }
        // The offset runs along the element's own right, so it follows the bend of the road.
        case BlockType::Jump: t.setPosition(t.position() + t.right() * d.Pos_x); break;
        case BlockType::DaBaiChui:
            if (GameObject* h = gameObject()->find("dabaichui")) h->transform().setLocalPosition({d.Pos_x, 4.6f, 0});
            dabaichuiRotate();
            break;
        case BlockType::ShiZiJia: {
            if (!first) break;
            first->transform().setLocalPosition({d.Pos_x, 3.3f, 0});
            float period = 0;
            // Other is the time of one full turn in milliseconds: "2000" turns the cross once in 2
            // s.
            readNumber(d.Other, period);
            Tween::localRotateBy(first, {0, 0, -360}, period / 1000.0f)
                .setEase(Ease::Linear)
                .setLoops(-1, LoopType::Incremental);
            break;
        }
        // The offset is rotated into the road's frame, so the extra 1 lifts the coin off the road
        // surface even where the road banks.
        case BlockType::Coin: t.setPosition(t.position() + t.rotation().rotate({d.Pos_x, d.Pos_y + 1, 0})); break;
        case BlockType::PingZhang:
            if (GameObject* plane = gameObject()->find("plane"))
                plane->transform().setLocalPosition({0, d.Pos_y + 1.54f, 0});
            break;
        case BlockType::Star:
            t.setPosition(t.position() + t.rotation().rotate({d.Pos_x, d.Pos_y + 1, 0}));
            if (first) first->transform().setLocalScale({1.5f, 1.5f, 1.5f});
            break;
        default: break;
    }
}

void GameItemScript::placeHintArrow() {
    if (!isRowBlock(gameItemData.blockType) || time >= kArrowBefore || GameData::getPlayCount() > 1) return;
    GameLayer* gl = GameLayer::s_instance();
    GameObject* first = firstChild();
    if (!gl || !first) return;
    // As a child of the block's first child, the arrow moves along with it.
    GameObject* a = instantiate(gl->demo_blockArrow, first);
    if (!a) return;
    a->transform().setLocalPosition({0, 2, 0});
    arrow = a;
}

// Starts the hammer over from its rest pose, timed from now to the element's time. init() uses it
// for a new hammer, and CarScript::relive() calls it again after the rewind.
void GameItemScript::dabaichuiRotate() {
    tween_dabaichui.kill();
    if (!gameItemData.has()) return;
    GameObject* hammer = gameObject()->find("dabaichui");
    if (!hammer) return;
    float m = 0;
    // The music's own time is preferred; the run clock stands in when there is none.
    if (auto music = GameLayerLinks::musicTime()) {
        m = *music;
    } else if (GameLayer* gl = GameLayer::s_instance()) {
        m = gl->passTime;
    }
    hammer->transform().setLocalRotation(Quat{});
    float factor = 0;
    readNumber(gameItemData.songData->Other, factor);
    // One swing of 180 degrees takes the time left divided by twice the factor. With 6 s left and
    // a factor of 1.5 that is 2 s, so three swings end at the element's time.
    float dur = (gameItemData.songTime() - m) * 0.5f / factor;
    // A hammer whose time has passed keeps its start pose.
    if (!(dur > 0) || !std::isfinite(dur)) return;
    tween_dabaichui = Tween::localRotate(hammer, {-180, 0, 0}, dur, RotateMode::Beyond360)
                          .setEase(Ease::Linear)
                          .setLoops(-1, LoopType::Restart);
}

void GameItemScript::update(float) {
    if (!gameItemData.has()) return;
    GameLayer* gl = GameLayer::s_instance();
    if (!gl) return;
    float late = gl->passTime - time;
    // isMiss lets the block be listed once, not on each later frame.
    if (isRowBlock(gameItemData.blockType) && !isMiss && late >= kMissAfter) {
        isMiss = true;
        gl->missBlockData.push_back(MissBlockData::of(gameItemData));
    }
    // The glass barrier leaves with its floor animation, never by time.
    if (gameItemData.blockType == BlockType::PingZhang) return;
    if (late >= kRemoveAfter) destroy();
}

void GameItemScript::destroy() {
    if (!gameItemData.has()) return;  // idle: already handed back or removed
    GameObject* obj = gameObject();
    BlockType kind = gameItemData.blockType;
    // The kind is copied above because this clears it. Clearing first makes any further call
    // return at the top.
    gameItemData = GameItemData{};
    if (!isRowBlock(kind)) {
        GameObject::destroy(obj);
        return;
    }
    // The slide loops without end, so it has to be stopped before the block goes idle.
    if (kind == BlockType::Move)
        if (GameObject* first = firstChild()) Tween::killAll(first);
    if (arrow) GameObject::destroy(arrow.get());
    arrow.reset();
    // Idle until the pool hands the block out again.
    setEnabled(false);
    obj->setActive(false);
    // Only Standard blocks are handed back here; without a pool the block just stays inactive.
    if (kind == BlockType::Standard)
        if (ObjectPool* pool = ObjectPool::existing()) pool->giveBack(obj);
}

}  // namespace bw
