// MainLayerScript: the showroom. The displayed car and its dressing, the
// graphics variants, the turning stand (drag, auto-turn, the floor ring's
// music pulse), the car-switch arrows, the action area under the car and the
// licence plate.
#include <algorithm>
#include <numeric>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/UnlockString.h"
#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "gameplay/CarScript.h"
#include "home/MainLayerScript.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "services/AdVideoUtil.h"
#include "setup/UnlockRules.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"
#include "util/RotateControl.h"

namespace bw {

namespace {

using Tab = Consts::CurShopShowTab;

// These paths are looked up from the root of the instantiated car model, so every model under
// Prefabs/MainCar that should be painted, stickered, given wheels or a plate needs nodes laid out
// this way.
constexpr const char* kBody = "carParent/BC_Car/body";
constexpr const char* kBodyLow = "carParent/BC_Car/body_Low";
constexpr const char* kShadow = "carParent/BC_Car/Shadow";
constexpr const char* kSticker = "carParent/BC_Car/tiehua";
constexpr const char* kWheels = "carParent/BC_Car/wheel";
constexpr const char* kPlates = "carParent/BC_Car/Car_license_B";
// Every child that setUnlockTypeCar can switch on has to be listed here, because this list is what
// it hides first. A child left out would stay visible from the car shown before.
constexpr const char* kAreaChildren[] = {"btn_equiped", "btn_equip", "btn_jinbi", "bp", "btn_ad"};
constexpr Vec3 kCameraPos{0, 3.2f, -16.0f};
// Degrees a pixel of drag turns the stand at 60 frames per second.
constexpr float kDragDegreesPerPixel = 0.25f * 60.0f;
// 0.25 times 60 gives 15 degrees a second, so an untouched stand makes a full turn in 24 seconds.
constexpr float kAutoTurnDegreesPerSecond = 0.25f * 60.0f;
constexpr float kPlateZoom = 1.3f;
constexpr float kPlateYaw = -170.0f;
constexpr float kPlateTweenSeconds = 0.5f;

// Read from the settings at each call, so a changed graphics setting applies to the next dressing
// without any copy to update.
bool lowGraphics() { return GameData::getSetData<int>(SetData::graphic) == 1; }

const char* tabName(Tab tab) {
    switch (tab) {
        case Tab::Car: return "Car";
        case Tab::Paint: return "Paint";
        case Tab::Sticker: return "Sticker";
        case Tab::Wheel: return "Wheel";
    }
    return "?";
}

// Puts a picture on every mesh under the node, when the picture exists.
void setTexture(GameObject* node, const std::string& resPath) {
    if (!node) return;
    // With no such picture the meshes keep the texture they have, rather than being pointed at a
    // resource that does not exist.
    if (!Resources::get().exists(resPath, ".png")) {
        Log::info("MainLayer.setCar: no picture " + resPath);
        return;
    }
    if (auto* r = node->getComponent<MeshRenderer>()) r->texture = resPath;
    for (int i = 0; i < node->childCount(); ++i) setTexture(node->child(i), resPath);
}

void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void playSound(const std::string& name) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(name, 1.0f);
}

// A label of the interface or a text standing on the model; either shows the text as typed.
void setText(GameObject* node, const std::string& text) {
    if (!node) return;
    if (TextMesh* m = node->getComponent<TextMesh>()) m->setText(text);
    if (Text* t = node->getComponent<Text>()) {
        t->richText = false;
        t->setText(text);
    }
}

}  // namespace

// --- Showing and dressing ---

void MainLayerScript::setCar(CurShopShowTab curShopShowTab, int id) {
    // The Car tab replaces the whole model and refreshes the plate and the action area. The other
    // tabs only redress the model already standing there, as a try-on: nothing in those branches
    // writes to the car's record, so the next Car call goes back to the saved look.
    Log::info(std::string("MainLayer.setCar:") + tabName(curShopShowTab) + "  " + std::to_string(id));
    GlobalComponent* g = GlobalComponent::s_instance();
    GameObject* car = curShowCar.get();
    switch (curShopShowTab) {
        case Tab::Car: {
            if (car) GameObject::destroy(car);
            curShowCar = nullptr;
            // Both the field and the local pointer are cleared because the load below may be
            // skipped. The code after it then finds no car instead of the destroyed one.
            car = nullptr;
            // The car taken off the stand (or the run left behind) no longer holds its
            // templates and textures: browsing every car must not keep every car.
            Resources::get().releaseUnused();
            if (g) {
                // With the stand rotator in the scene the camera keeps the open tab's framing.
                if (RotateControl* rotator = RotateControl::s_instance())
                    rotator->placeCamera();
                else if (GameObject* cam = g->WorldCamera.get())
                    cam->transform().setLocalPosition(kCameraPos);
                if (GameObject* stand = g->carPoint.get()) {
                    // Drags and auto-turning leave the stand at an arbitrary yaw; resetting it
                    // makes each car appear from the same side.
                    stand->transform().setLocalEulerAngles({0, kStandYaw, 0});
                    if (GameObject* stage = stand->find("car_stage")) stage->transform().setLocalScale({1, 1, 1});
                }
            }
            // Set before the model is loaded, so the arrows step on from this id even when its
            // model is missing.
            curShowCarId = id;
            const LocalCarData* record = GameData::getLocalCarData(id);
            const std::string path = "Prefabs/MainCar/Car" + std::to_string(id);
            GameObject* parent = g ? g->carPoint.get() : nullptr;
            if (!parent)
                Log::error("MainLayer.setCar: the showroom has no carPoint");
            else if (!Resources::get().exists(path, ".json"))
                Log::error("MainLayer.setCar: no car model " + path);
            else
                car = instantiate(path, parent);
            // Has to come before setLicensePlate, which writes on the model it finds in
            // curShowCar. When loading failed this stores null, and the plate step returns early.
            curShowCar = Ref<GameObject>(car);
            setLicensePlate();
            if (car && record)
                dressCar(car, record->paint, record->sticker, record->wheel);
            else if (car)
                Log::error("MainLayer.setCar: no record of car " + std::to_string(id));
            // Filled in even when no model could be shown, since it depends on the record and the
            // unlock rule, not on the model.
            setUnlockTypeCar(id);
            break;
        }
        case Tab::Paint: {
            Color c;
            if (car && PaintEntity::getInstance().colorOf(id, c)) {
                CarScript::paintNode(car->find(kBody), c);
                CarScript::paintNode(car->find(kShadow), c);
            }
            break;
        }
        case Tab::Sticker:
            if (car) dressCar(car, -1, id, -1);
            break;
        case Tab::Wheel:
            if (car) dressCar(car, -1, -1, id);
            break;
    }
    // Runs after the switch because it works on curShowCar and curShowCarId, which the Car branch
    // has just replaced.
    if (lowGraphics()) applyLowBody(curShopShowTab, id);
}

// Paint, sticker and wheels of the shown model; -1 leaves that part as it is.
void MainLayerScript::dressCar(GameObject* car, int paintId, int stickerId, int wheelId) {
    Color c;
    if (paintId >= 0 && PaintEntity::getInstance().colorOf(paintId, c)) {
        CarScript::paintNode(car->find(kBody), c);
        CarScript::paintNode(car->find(kShadow), c);
    }
    // Sticker ids start counting at 0 here: 0 loads tiehua0, and only a negative id skips the
    // step.
    if (stickerId >= 0) setTexture(car->find(kSticker), "Textures/sticker/tiehua" + std::to_string(stickerId));
    if (wheelId >= 0) {
        GameObject* wheels = car->find(kWheels);
        // Wheel 3 becomes Materials/Wheel/Wheel_Main3, or Materials/Wheel_Low/Wheel_Main3 on low
        // graphics, so a wheel id needs a material in both folders.
        std::string material = (lowGraphics() ? "Materials/Wheel_Low/Wheel_Main" : "Materials/Wheel/Wheel_Main") +
                               std::to_string(wheelId);
        for (int i = 0; wheels && i < wheels->childCount(); ++i)
            if (auto* r = wheels->child(i)->getComponent<MeshRenderer>()) r->setMaterial(material);
    }
}

// Swaps the detailed body for body_Low and paints it, since paint applied to the detailed body
// does not show on the low one.
void MainLayerScript::applyLowBody(CurShopShowTab tab, int id) {
    // -1 means no car has been put on the stand through the Car tab yet; the car in use stands in
    // for it.
    if (curShowCarId == -1) curShowCarId = GameData::getUsingCar();
    int paintId = id;
    // Only on the Paint tab is the id a paint. On the others it names a car, sticker or wheel, so
    // the colour comes from the saved record of the displayed car.
    if (tab != Tab::Paint) {
        const LocalCarData* record = GameData::getLocalCarData(curShowCarId);
        paintId = record ? record->paint : -1;
    }
    GameObject* car = curShowCar.get();
    if (!car) return;
    setActive(car->find(kBody), false);
    GameObject* low = car->find(kBodyLow);
    setActive(low, true);
    Color c;
    if (low && PaintEntity::getInstance().colorOf(paintId, c)) CarScript::paintNode(low, c);
}

// Applies the graphics setting to the scene around the car: light, flare, fog, stage and
// multisampling. The car's own body and wheel materials are chosen in dressCar and applyLowBody,
// which run through setCar.
void MainLayerScript::graphicChanged() {
    bool low = lowGraphics();
    setWorldMultisampling(!low);
    // On low graphics the spectrum is read on every third frame of playing music instead of on
    // each one.
    pinpu_jiange = low ? 3 : 1;
    GlobalComponent* g = GlobalComponent::s_instance();
    if (!g) return;
    setActive(g->mainWorldLight.get(), !low);
    if (GameObject* cam = g->WorldCamera.get()) {
        setActive(cam->find("lensFlare"), !low);
        if (Camera* c = cam->getComponent<Camera>()) c->fog = !low;
    }
    if (GameObject* stand = g->carPoint.get()) {
        setActive(stand->find("car_stage"), !low);
        setActive(stand->find("car_stage_Low"), low);
    }
}

// --- The stand, every frame ---

void MainLayerScript::update(float dt) {
    if (started_) updateStand(dt);
}

void MainLayerScript::updateStand(float dt) {
    GlobalComponent* g = GlobalComponent::s_instance();
    GameObject* stand = g ? g->carPoint.get() : nullptr;
    if (!stand) return;
    AudioScript* audio = AudioScript::s_audioScript();
    AudioSource* music = audio ? audio->musicPlayer() : nullptr;
    // The counter comes last in the condition, so it advances only while music plays. With an
    // interval of 3 it counts 1, 2, 3, then reads the spectrum and starts over.
    if (music && music->isPlaying() && ++tempPinPu >= pinpu_jiange) {
        tempPinPu = 0;
        GameObject* ring = g->cheku_bg_circle.get();
        if (ring && music->getSpectrumData(pinpu_samples, FFTWindow::BlackmanHarris)) {
            // The 128 matches the length of pinpu_samples, which makes this the mean of the
            // samples times 100: a sum of 2.56 sets _Scale to 2. Change both together.
            float sum = std::accumulate(pinpu_samples.begin(), pinpu_samples.end(), 0.0f);
            AnimatorFloats::on(*ring).set("_Scale", sum / 128.0f * 100.0f);
        }
    }
    if (Input::getMouseButtonDown(0)) {
        // Taking the press position as the starting point keeps the first drag frame from jumping
        // by the distance to an older touch.
        before_x = Input::mousePosition().x;
        pressing_ = true;
    } else if (pressing_ && Input::getMouseButton(0)) {
        float x = Input::mousePosition().x;
        // Moving left gives a positive turn: 10 pixels left in a frame of 1/60 second turns the
        // stand by 2.5 degrees. A drag may leave the touch area, but it turns the stand only while
        // inside it.
        if (CommonUtil::mousePosIsInContent(player_touch_content.get()))
            stand->transform().rotate({0, 1, 0}, dt * ((before_x - x) * 0.25f) * 60.0f);
        // Updated outside the touch area too, so coming back in does not apply the whole distance
        // covered outside in one step.
        before_x = x;
    } else if (!Input::getMouseButton(0)) {
        pressing_ = false;
    }
    // Independent of the drag, so both turns add up while a finger is down. The plate handlers
    // switch it off during editing so that it does not work against the tween to the plate.
    if (isAutoRotateCar) stand->transform().rotate({0, 1, 0}, dt * kAutoTurnDegreesPerSecond);
}

// --- Car-switch arrows ---

void MainLayerScript::onClickSwitchCar(bool isLeft) {
    playSound("change_car");
    const auto& cars = CarEntity::getInstance().dataList;
    auto at = std::find_if(cars.begin(), cars.end(), [this](const CarData& c) { return c.id == curShowCarId; });
    // Covers an unknown id, such as the initial -1, and an empty car list; past this point n is at
    // least 1.
    if (at == cars.end()) return;
    size_t i = static_cast<size_t>(at - cars.begin());
    size_t n = cars.size();
    // Wraps at both ends: with 5 cars, left from index 0 goes to 4 and right from index 4 goes to
    // 0. The indices are unsigned, so the ends are tested before subtracting or adding.
    size_t next = isLeft ? (i == 0 ? n - 1 : i - 1) : (i + 1 == n ? 0 : i + 1);
    // Locked cars are shown as well; the action area then offers the ways to get them.
    setCar(Tab::Car, cars[next].id);
}

// --- The action area ---

void MainLayerScript::setUnlockTypeCar(int id) {
    GameObject* area = unlockType_car.get();
    if (!area) return;
    for (const char* name : kAreaChildren) setActive(area->find(name), false);
    const LocalCarData* record = GameData::getLocalCarData(id);
    // A car without a record leaves the area empty, as everything was hidden just above.
    if (!record) return;
    if (record->isUnlock == 1) {
        setActive(area->find(GameData::getUsingCar() == id ? "btn_equiped" : "btn_equip"), true);
    } else {
        // The rule text holds one number per unlock type, and a value above 0 means that way is
        // open. The checks are separate, so a car can offer coins, the pass badge and an ad at
        // once.
        std::string text = UnlockRules::unlockTypeOf(static_cast<int>(Tab::Car), id);
        int price = UnlockString::field(text, static_cast<int>(Consts::UnlockType::Gold));
        if (price > 0) {
            setActive(area->find("btn_jinbi"), true);
            setText(area->find("btn_jinbi/Text"), std::to_string(price));
        }
        if (UnlockString::field(text, static_cast<int>(Consts::UnlockType::Diamond)) > 0)
            setActive(area->find("bp"), true);
        if (UnlockString::field(text, static_cast<int>(Consts::UnlockType::ad)) > 0)
            setActive(area->find("btn_ad"), true);
    }
    // Must follow the switching above, because only active buttons are given a place.
    layOutArea(area);
    bindCarArea(id);
}

// The buttons shown sit side by side, centred under the car; the pass badge follows them.
void MainLayerScript::layOutArea(GameObject* area) {
    constexpr float kPitch = 220.0f, kBadgeGap = 150.0f;
    std::vector<GameObject*> shown;
    for (const char* name : {"btn_equiped", "btn_equip", "btn_jinbi", "btn_ad"})
        if (GameObject* b = area->find(name); b && b->activeSelf()) shown.push_back(b);
    // Two buttons start at -110 and end at 110, and a single one sits at 0. The size test keeps
    // the unsigned subtraction from wrapping when none is shown.
    float x = -kPitch * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0) * 0.5f;
    for (GameObject* b : shown) {
        Vec3 p = b->transform().localPosition();
        b->transform().setLocalPosition({x, p.y, p.z});
        x += kPitch;
    }
    if (GameObject* bp = area->find("bp")) {
        Vec3 p = bp->transform().localPosition();
        // After the loop x is one pitch past the last button. With buttons at -110 and 110 it is
        // 330, so the badge lands at 330 - 220 + 150 = 260; alone, it sits in the centre.
        bp->transform().setLocalPosition({shown.empty() ? 0.0f : x - kPitch + kBadgeGap, p.y, p.z});
    }
}

void MainLayerScript::bindCarArea(int id) {
    GameObject* area = unlockType_car.get();
    // The listeners hold this reference and check it at each click, so they do nothing once the
    // screen is gone.
    Ref<MainLayerScript> self(this);
    auto bind = [area](const char* name, std::function<void()> fn) {
        GameObject* node = area->find(name);
        Button* b = node ? node->getComponent<Button>() : nullptr;
        if (!b) return;
        // The same buttons serve every car. Without this, a click would also run the listeners
        // bound for cars shown earlier, with their ids.
        b->removeAllListeners();
        b->addListener(std::move(fn));
    };
    bind("btn_equip", [self, id] {
        MainLayerScript* me = self.get();
        GameObject* a = me ? me->unlockType_car.get() : nullptr;
        if (!a) return;
        setActive(a->find("btn_equiped"), true);
        setActive(a->find("btn_equip"), false);
        // Has to precede setCar, which compares the car in use with this id to choose between
        // btn_equiped and btn_equip.
        GameData::changeUsingCar(id);
        me->setCar(Tab::Car, id);
        playSound("use");
    });
    bind("btn_jinbi", [self, id] {
        if (MainLayerScript* me = self.get()) me->buyCarWithCoins(id);
    });
    bind("btn_ad", [self, id] {
        if (MainLayerScript* me = self.get()) me->unlockCarWithAd(id);
    });
}

void MainLayerScript::buyCarWithCoins(int id) {
    std::string text = UnlockRules::unlockTypeOf(static_cast<int>(Tab::Car), id);
    int price = UnlockString::field(text, static_cast<int>(Consts::UnlockType::Gold));
    // Price and ownership are checked again at the click, so a second click after a purchase is
    // not charged.
    if (price <= 0 || UnlockRules::isOwned(Tab::Car, id)) return;  // nothing for sale
    if (GameData::getGold() >= price) {
        UnlockRules::unlock(Tab::Car, id);
        GameData::changeGold(-price, "pay_car");
        playSound("unlock");
        // Redraws the area from the updated record, replacing the purchase buttons.
        setUnlockTypeCar(id);
        return;
    }
    ToastScript::show(LanguageManager::getValueByKey("no_gold"));
    playSound("lackmoney");
    // The popup is offered only for a car that an ad can also unlock; for the others the toast and
    // the sound are the whole answer.
    if (UnlockString::field(text, static_cast<int>(Consts::UnlockType::ad)) <= 0) return;
    GameObject* pop = LayerManager::showLayer(LayerManager::Layer::GoldNotEnoughLayer, true);
    GoldNotEnoughLayer* gold = pop ? pop->getComponent<GoldNotEnoughLayer>() : nullptr;
    GameObject* adNode = unlockType_car ? unlockType_car->find("btn_ad") : nullptr;
    // The popup receives the area's own ad button, or null when the area has none.
    if (gold) gold->init(GoldNotEnoughType::Car, id, adNode ? adNode->getComponent<Button>() : nullptr);
}

void MainLayerScript::unlockCarWithAd(int id) {
    GameObject* adNode = unlockType_car ? unlockType_car->find("btn_ad") : nullptr;
    Ref<MainLayerScript> self(this);
    AdVideoUtil::ShowOrSayNoAd(
        gameObject(), adNode ? adNode->getComponent<Button>() : nullptr,
        [self, id](bool watched) {
            MainLayerScript* me = self.get();
            // An ad that was not watched through unlocks nothing, and the area stays as it was.
            if (!me || !watched) return;
            UnlockRules::unlock(Tab::Car, id);
            playSound("unlock");
            me->setUnlockTypeCar(id);
        },
        "unlockcar", "homepage");
}

// --- Licence plate ---

bool MainLayerScript::isValidPlate(const std::string& plate) {
    if (plate.size() > static_cast<size_t>(kPlateMaxLength)) return false;
    // The ranges are plain ASCII, so accented letters fail, and the length limit counts bytes.
    // "AB-12 cd" passes and "AB_12" does not; an empty plate is valid.
    return std::all_of(plate.begin(), plate.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
    });
}

void MainLayerScript::setLicensePlate() {
    GameObject* car = curShowCar.get();
    if (!car) return;
    std::string plate = GameData::getLicensePlate();
    if (!isValidPlate(plate)) {
        // Typed text never gets here past the field's filter; a damaged store might.
        Log::warn("MainLayer.setLicensePlate: stored plate is not a plate; shown empty");
        plate.clear();
    }
    // Set without notifying, so that filling the field from the store is not taken for typing by
    // its listeners.
    if (InputField* field = licensePlate.get()) field->setTextWithoutNotify(plate);
    if (GameObject* plates = car->find(kPlates)) {
        setText(plates->find("chepaihao_hou"), plate);
        setText(plates->find("chepaihao_qian"), plate);
    }
}

void MainLayerScript::onLicensePlateSelect() {
    // Stopped first, or the per-frame turn would keep pulling the stand away from the yaw the
    // tween aims at.
    isAutoRotateCar = false;
    GlobalComponent* g = GlobalComponent::s_instance();
    GameObject* stand = g ? g->carPoint.get() : nullptr;
    if (!stand) return;
    // Kept for onLicensePlateEndEdit to return to. Only x is read, so the stand is taken to be
    // scaled evenly on all axes.
    carPointScale = stand->transform().localScale().x;
    Tween::killAll(stand);
    Tween::scale(stand, kPlateZoom, kPlateTweenSeconds);
    Tween::localRotate(stand, {0, kPlateYaw, 0}, kPlateTweenSeconds);
}

void MainLayerScript::onLicensePlateEndEdit(const std::string& data) {
    InputField* field = licensePlate.get();
    // The field's own text wins; the event's argument is used only when the field is not there.
    std::string plate = field ? field->text() : data;
    if (isValidPlate(plate))
        GameData::setLicensePlate(plate);
    else
        Log::warn("MainLayer.onLicensePlateEndEdit: refused a plate that is not one");
    // Reads the plate back from the store, so an accepted one appears on the car and a refused one
    // is replaced in the field by the last stored plate.
    setLicensePlate();
    isAutoRotateCar = true;
    GlobalComponent* g = GlobalComponent::s_instance();
    if (GameObject* stand = g ? g->carPoint.get() : nullptr) {
        Tween::killAll(stand);
        // Only the zoom is undone. The yaw is left where it is, and the auto-turn carries on from
        // there.
        Tween::scale(stand, carPointScale, kPlateTweenSeconds);
    }
}

}  // namespace bw
