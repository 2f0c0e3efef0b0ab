#include "boot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "gameplay/AirPlane.h"
#include "gameplay/BlockType.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "popups/TurntableLayer.h"
#include "services/AdPageUtil.h"
#include "services/AdVideoUtil.h"
#include "setup/GameSetCarLayer.h"

namespace bw {

namespace {
constexpr float kLookAhead = 1.2f;  // seconds of road the player reads ahead
// Lateral clearance kept from a hazard's centre: a hazard reaches 1.25 either side,
// the car's trigger volume 0.95, and a little room for the drift after a tilt.
constexpr float kHazardClearance = 2.35f;
constexpr float kMaxUnitsPerFrame = 0.5f;  // how fast a finger drags, in road units per frame
constexpr double kRegrabGap = 0.35;        // presses closer than 300 ms would spin the car

bool isAttractor(BlockType t) {
    return t == BlockType::Standard || t == BlockType::Move || t == BlockType::Coin || t == BlockType::Star ||
           t == BlockType::Jump;
}
// What stands on the road; laser beams are read from the airplane's threats.
bool isRoadHazard(BlockType t) { return t == BlockType::DaBaiChui || t == BlockType::ShiZiJia || t == BlockType::DiCi; }

struct Ahead {
    float time;
    float x;
    BlockType type;
};
}  // namespace

bool Autopilot::parseMode(const std::string& text, Mode& out) {
    if (text.empty() || text == "full") {
        out = Mode::Full;
        return true;
    }
    if (text == "taps") {
        out = Mode::Taps;
        return true;
    }
    if (text == "keys") {
        out = Mode::Keys;
        return true;
    }
    return false;
}

double Autopilot::now() const { return Time::realtimeSinceStartup(); }

void Autopilot::press(Engine& engine, Vec2 at) {
    engine.inputState().push({PointerEvent::Down, at});
    pointer_ = at;
    held_ = true;
    lastPressAt_ = now();
}

void Autopilot::release(Engine& engine) {
    if (!held_) return;
    engine.inputState().push({PointerEvent::Up, pointer_});
    held_ = false;
}

void Autopilot::moveTo(Engine& engine, Vec2 at) {
    engine.inputState().push({PointerEvent::Move, at});
    pointer_ = at;
}

void Autopilot::holdKey(Engine& engine, int key) {
    if (key == heldKey_) return;
    if (heldKey_) engine.inputState().pushKeyUp(heldKey_);
    if (key) engine.inputState().pushKeyDown(key);
    heldKey_ = key;
}

bool Autopilot::pressByKeys(Engine& engine, Button* button) {
    UiSystem* ui = UiSystem::current();
    if (!ui || !button) return false;
    if (ui->focusedButton() == button) {
        engine.inputState().pushKey(Key::Enter);
        lastTapAt_ = lastPressAt_ = now();
        return true;
    }
    // Tab walks the buttons that can be reached; one covered by a pop-up never gets the focus.
    std::vector<Button*> reachable = ui->reachableButtons();
    if (std::find(reachable.begin(), reachable.end(), button) != reachable.end()) engine.inputState().pushKey(Key::Tab);
    return false;
}

bool Autopilot::tapNode(Engine& engine, GameObject* node) {
    if (!node || !node->activeInHierarchy() || now() - lastTapAt_ < kHumanDelay) return false;
    if (mode_ == Mode::Keys) {
        holdKey(engine, 0);
        return pressByKeys(engine, node->getComponentInParent<Button>());
    }
    release(engine);
    Vec2 p = Canvas::canvasToScreen(Rect::centerOf(node));
    engine.inputState().tap(p);
    lastTapAt_ = lastPressAt_ = now();
    return true;
}

float Autopilot::chooseLane(float attractorX, bool hasAttractor, const std::vector<float>& hazardX, float carX) {
    float want = hasAttractor ? attractorX : carX;
    auto safe = [&](float x) {
        for (float h : hazardX)
            if (std::fabs(x - h) < kHazardClearance) return false;
        return true;
    };
    if (safe(want)) return want;
    // The free place nearest to where the player wanted to be; the three lanes first,
    // so a tie goes to a lane.
    float best = want, bestCost = 1e9f;
    auto consider = [&](float x) {
        float cost = std::fabs(x - want);
        if (safe(x) && cost < bestCost - 1e-4f) bestCost = cost, best = x;
    };
    for (float lane : {-2.5f, 0.0f, 2.5f}) consider(lane);
    for (float x = -4.0f; x <= 4.0f + 1e-3f; x += 0.25f) consider(x);
    return best;
}

void Autopilot::tick(Engine& engine) {
    // An advertisement on screen is watched to its end: no press may close it early.
    if (AdVideoUtil::isShowing() || AdPageUtil::isShowing()) {
        release(engine);
        return;
    }
    if (playMenus(engine)) {
        release(engine);
        readySince_ = -1;
        return;
    }
    GameLayer* run = GameLayer::s_instance();
    if (!run) {
        release(engine);
        readySince_ = -1;
        return;
    }
    if (GameSetCarLayer* setup = GameSetCarLayer::s_instance()) {
        if (readySince_ < 0) readySince_ = now();
        if (now() - readySince_ < kHumanDelay) return;
        // The garage opens by itself now and then; its list lies where the player taps to
        // play, and a tap there only tries a car on, so a player who came to play closes it.
        if (GameObject* tabs = setup->tabs.get(); tabs && tabs->activeSelf()) {
            tapButton(engine, setup->btn_close.get());
            return;
        }
        // Tap to play: a press in the middle of the screen, away from the garage controls.
        if (now() - lastTapAt_ > 1.0) {
            // With keys, Enter is the tap to play.
            if (mode_ == Mode::Keys) {
                engine.inputState().pushKey(Key::Enter);
            } else {
                Vec2 p{engine.screen().width * 0.5f, engine.screen().height * 0.55f};
                engine.inputState().tap(p);
            }
            lastTapAt_ = lastPressAt_ = now();
        }
        return;
    }
    readySince_ = -1;
    if (GameUILayer* hud = GameUILayer::s_instance()) {
        GameObject* relive = hud->panel_relive.get();
        if (relive && relive->activeInHierarchy()) {
            release(engine);
            // A keen player asks once for the video to revive; the taps player lets the countdown run out.
            if (mode_ != Mode::Taps && !askedReliveVideo_ && tapNode(engine, relive->find("btn_relive")))
                askedReliveVideo_ = true;
            return;
        }
    }
    askedReliveVideo_ = false;
    if (GameUILayer* hud = GameUILayer::s_instance()) {
        GameObject* pause = hud->panel_pause.get();
        if (pause && pause->activeInHierarchy()) {
            release(engine);
            holdKey(engine, 0);
            // A run paused under the player (the window lost the focus) is played on.
            if (lookedAt(pause, kHumanDelay)) tapNode(engine, pause->find("btn_continue"));
            return;
        }
    }
    if (TurntableLayer* wheel = TurntableLayer::s_instance(); wheel && wheel->gameObject()->activeInHierarchy()) {
        release(engine);
        // The keen player asks for the video multiplier once; the other one says no thanks.
        if (mode_ != Mode::Taps && !askedWheelVideo_) {
            if (Button* b = wheel->btn_ad_get.get(); b && tapNode(engine, b->gameObject())) askedWheelVideo_ = true;
        } else if (mode_ == Mode::Taps) {
            if (Button* b = wheel->btn_noThanks.get()) tapNode(engine, b->gameObject());
        }
        return;
    }
    askedWheelVideo_ = false;
    if (run->gameState != Consts::GameState::Gaming) {
        release(engine);
        holdKey(engine, 0);
        return;
    }
    CarScript* car = CarScript::s_instance();
    if (mode_ == Mode::Full && car) steer(engine, *run, *car);
    if (mode_ == Mode::Keys && car) steerByKeys(engine, *run, *car);
}

float Autopilot::laneWanted(GameLayer& run, CarScript& car, float carX) const {
    float t = run.passTime;
    std::vector<Ahead> ahead;
    if (GameObject* holder = run.block_array.get())
        for (auto& child : holder->children()) {
            if (!child->activeInHierarchy()) continue;
            auto* item = child->getComponent<GameItemScript>();
            if (!item || !item->gameItemData.has()) continue;
            const GameItemData& d = item->gameItemData;
            if (d.time < t - 0.02f || d.time > t + kLookAhead) continue;
            ahead.push_back({d.time, d.songData->Pos_x, d.blockType});
        }
    for (const GameItemData& d : run.restItem) {
        if (d.time > t + kLookAhead) break;
        if (d.time >= t - 0.02f && d.songData) ahead.push_back({d.time, d.songData->Pos_x, d.blockType});
    }
    std::sort(ahead.begin(), ahead.end(), [](const Ahead& a, const Ahead& b) { return a.time < b.time; });

    const Ahead* target = nullptr;
    for (const Ahead& a : ahead)
        if (isAttractor(a.type) && std::isfinite(a.x)) {
            // Of a row at one moment, the member nearest the car.
            if (!target || (a.time - target->time < 0.01f && std::fabs(a.x - carX) < std::fabs(target->x - carX)))
                target = &a;
            else if (a.time > target->time + 0.01f)
                break;
        }
    std::vector<float> hazards;
    float horizon = target ? target->time + 0.15f : t + kLookAhead;
    for (const Ahead& a : ahead)
        if (isRoadHazard(a.type) && a.time <= horizon && std::isfinite(a.x)) hazards.push_back(a.x);
    // A laser's aim line shows its lane before the beam: a keen player is out of it by then.
    if (AirPlane* plane = AirPlane::s_instance())
        for (const LaserThreat& l : plane->threats(t))
            if (l.from <= horizon) hazards.push_back(l.laneX);
    return chooseLane(target ? std::clamp(target->x, -car.moveRange, car.moveRange) : 0.0f, target != nullptr, hazards,
                      carX);
}

void Autopilot::steerByKeys(Engine& engine, GameLayer& run, CarScript& car) {
    GameObject* body = car.carParent.get();
    if (!body || !car.isCanMove) {
        holdKey(engine, 0);
        return;
    }
    float carX = body->transform().localPosition().x;
    float err = laneWanted(run, car, carX) - (carX + car.driftToCome());
    // A key moves the car a fixed step each frame: it is let go once the next step would overshoot.
    float step = CarScript::kKeyDragPxPerSecond * CarScript::kReferenceFrame * car.sensitivity *
                 std::max(Time::deltaTime(), 1e-4f);
    float deadband = std::max(0.05f, step * 0.5f);
    holdKey(engine, err > deadband ? Key::Right : err < -deadband ? Key::Left : 0);
}

void Autopilot::steer(Engine& engine, GameLayer& run, CarScript& car) {
    GameObject* body = car.carParent.get();
    if (!body || !car.isCanMove) return;
    float carX = body->transform().localPosition().x;
    float want = laneWanted(run, car, carX);
    float dt = std::max(Time::deltaTime(), 1e-4f);
    float gain = car.sensitivity * dt;  // road units per pixel this frame
    // Where the car is going to be once the drift of its lean has run out.
    float err = want - (carX + car.driftToCome());
    int w = engine.screen().width;
    if (!held_) {
        if (now() - lastPressAt_ >= kRegrabGap) press(engine, {w * 0.5f, engine.screen().height * 0.3f});
        return;
    }
    if (std::fabs(err) < 0.05f || gain <= 0) return;
    float units = std::clamp(err, -kMaxUnitsPerFrame, kMaxUnitsPerFrame);
    float px = pointer_.x + units / gain;
    if (px < 8 || px > w - 8) {
        // Out of room on the glass: lift the finger and put it down again in the middle.
        release(engine);
        return;
    }
    moveTo(engine, {px, pointer_.y});
}

}  // namespace bw
