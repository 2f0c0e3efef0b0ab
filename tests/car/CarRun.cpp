/*
 * Builds a game with one level, a straight road and a dressed car, then steps it by frames while a
 * test places elements, feeds the pointer and reads the results. The constructor prepares
 * components, device bridge, profile and config before it creates the level from its template. If
 * that fails, level_ stays empty and the helpers that use it answer with null, an empty string or
 * no action. Pointer events are only queued, so they need a frame to take effect.
 */
#include "car/CarRun.h"

#include "audio/AudioScript.h"
#include "gameplay/CarComponents.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "profile/Config.h"
#include "profile/GameData.h"

namespace bw::test {

std::shared_ptr<SongData> element(BlockType type, float time, float x, const std::string& other, int index) {
    auto d = std::make_shared<SongData>();
    d->Index = index;
    d->Time = time;
    d->Type = static_cast<int>(type);
    d->Pos_x = x;
    d->Other = other;
    // Row blocks count as a row of one; other types carry 0.
    d->rowCount = isRowBlock(type) ? 1 : 0;
    return d;
}

CarRun::CarRun(CarRunOptions o) {
    registerRunComponents();
    registerCarComponents();
    TestGameOptions t;
    t.fps = o.fps;
    tg_ = std::make_unique<TestGame>(t);
    auto p = std::make_unique<CountingPlatform>();
    // The plain pointer is taken before ownership moves to PlatformUtil, so vibrations() can still
    // read the counter.
    platform_ = p.get();
    PlatformUtil::setInstance(std::move(p));
    GameData::initBefore();
    Config::getConfigData();
    GameData::init();
    // Changed after the profile's init and before the level exists, so the level is created with
    // the settings the test asked for.
    GameData::changeSetData<int>(SetData::graphic, o.graphic);
    GameData::changeSetData<float>(SetData::sensitivity, o.sensitivity);

    GameObject* obj = instantiate("Prefabs/Layers/GameLayer");
    level_ = obj ? obj->getComponent<GameLayer>() : nullptr;
    if (!level_) return;
    level_->songAllTime = o.songAllTime;
    // The last block stands one second before the end: 119 for the default 120.
    level_->lastBlockTime = o.songAllTime - 1;
    level_->layStraightRoad();
    level_->setCar(Consts::CurShopShowTab::Car, o.carId);
    tg_->frames(1);  // the car dresses itself on its first frame
}

// The game is torn down explicitly while level_ still exists; by declaration order level_ would be
// destroyed before it.
CarRun::~CarRun() { tg_.reset(); }

CarScript* CarRun::car() const {
    GameObject* o = carObj();
    return o ? o->getComponent<CarScript>() : nullptr;
}

GameObject* CarRun::carObj() const { return level_ ? level_->obj_car.get() : nullptr; }

TriggerEvent* CarRun::rules() const {
    GameObject* p = carParent();
    return p ? p->getComponent<TriggerEvent>() : nullptr;
}

void CarRun::start() {
    if (level_) level_->startGame();
}

void CarRun::runTo(float seconds) {
    // Also ends when the level is gone or the limit is used up, without telling the caller which
    // it was.
    tg_->runUntil([&] { return !level_ || level_->passTime >= seconds; }, 20000);
}

void CarRun::jumpTo(float seconds) {
    if (!level_) return;
    level_->passTime = seconds;
    if (GameObject* c = carObj()) c->transform().setPosition(GameLayerLinks::roadPos(seconds));
    // The collider's sweep starts afresh at the new place, so the jump is not treated as a drive
    // through everything in between.
    if (GameObject* p = carParent())
        if (auto* volume = p->getComponent<Collider>()) volume->restartSweep();
}

GameObject* CarRun::spawn(BlockType type, float time, float x, const std::string& other, float y) {
    if (!level_) return nullptr;
    auto data = element(type, time, x, other);
    data->Pos_y = y;
    GameItemData item;
    item.songData = data;
    item.blockType = type;
    item.time = time;
    // The element goes through the level's own queue, and checkAddBlock is called at once instead
    // of waiting for a frame. The object returned is the newest active one in the holder.
    level_->restItem.push_back(item);
    level_->checkAddBlock();
    return lastSpawned();
}

GameObject* CarRun::lastSpawned() const {
    GameObject* holder = level_ ? level_->block_array.get() : nullptr;
    if (!holder) return nullptr;
    // The pool reuses blocks, so the newest element is the one most recently initialised.
    GameObject* best = nullptr;
    for (const auto& child : holder->children()) {
        auto* s = child->getComponent<GameItemScript>();
        // Later children overwrite earlier ones, so the last match wins. Destroyed, inactive and
        // dataless objects are passed over.
        if (!child->isDestroyed() && child->activeSelf() && s && s->gameItemData.has()) best = child.get();
    }
    return best;
}

GameObject* CarRun::roadTrigger(const std::string& tag, float time, float x, std::shared_ptr<SongData> carried) {
    if (!level_) return nullptr;
    GameObject* t = GameObject::create(tag, level_->gameObject());
    t->setTag(tag);
    // x is a sideways shift from the middle of the road, and the box is raised by 1.
    t->transform().setPosition(GameLayerLinks::roadPos(time) + Vec3{x, 1, 0});
    auto* box = t->addComponent<BoxCollider>();
    box->size = {10, 4, 1};
    box->isTrigger = true;
    if (carried) {
        auto* item = t->addComponent<GameItemScript>();
        // The type is cast back from the number in the data, so the trigger's item agrees with the
        // element it carries.
        item->gameItemData = GameItemData{carried, static_cast<BlockType>(carried->Type), carried->Time};
        item->time = carried->Time;
    }
    return t;
}

void CarRun::press(float x, float y) {
    pointer_ = {x, y};
    tg_->engine().inputState().push({PointerEvent::Down, pointer_});
}

void CarRun::moveTo(float x, float y) {
    pointer_ = {x, y};
    tg_->engine().inputState().push({PointerEvent::Move, pointer_});
}

// Lifts the finger where press or moveTo last put it.
void CarRun::release() { tg_->engine().inputState().push({PointerEvent::Up, pointer_}); }

void CarRun::tap(float x) {
    press(x);
    // Down and up are both queued before the single frame, so that frame receives the whole tap.
    release();
    frames(1);
}

std::string CarRun::cameraState() const {
    Animator* a = level_ ? level_->mainCameraAnimator.get() : nullptr;
    return a ? a->currentState() : "";
}

std::string CarRun::carState() const {
    CarScript* c = car();
    Animator* a = c ? c->animator.get() : nullptr;
    return a ? a->currentState() : "";
}

std::vector<std::string> CarRun::soundClips() const {
    std::vector<std::string> out;
    AudioScript* a = AudioScript::s_audioScript();
    if (!a) return out;
    // Players that have not been given a clip are skipped, so the list may be shorter than the
    // number of players.
    for (const auto& ref : a->m_soundPlayer)
        if (AudioSource* s = ref.get(); s && s->clip()) out.push_back(s->clip()->name());
    return out;
}

bool CarRun::heard(const std::string& sound) const {
    for (const std::string& name : soundClips())
        if (name == "Audios/" + sound) return true;
    return false;
}

}  // namespace bw::test
