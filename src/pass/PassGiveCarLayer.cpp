/*
 * Moves the car-gift gauge on by one run, saves it and counts the digits up to the new value.
 * start() does the arithmetic and the saving at once, then a repeating timer drives countStep(),
 * which only changes what is on show. The gift on offer is worked out afresh from the profile and
 * the saved list of declined ids, which giveupCar() extends and getNextRewardCar() reads back.
 */
#include "pass/PassGiveCarLayer.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <set>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "util/AtlasUtil.h"
#include "util/SpriteDigits.h"

namespace bw {

namespace {

const std::string kGaugeKey = "passGiveCarPercent";
const std::string kGiveupKey = "giveupCars";

// The ids in "giveupCars"; parts that are no number are logged and skipped.
std::set<int> giveupIds() {
    std::string text = LocalDataScript::getLocalData<std::string>(kGiveupKey, "");
    std::set<int> ids;
    size_t start = 0;
    // Ids are joined as "3_7_", so the trailing underscore leaves an empty last part; the end >
    // start test drops it without logging an error.
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            int v = 0;
            const char* first = text.data() + start;
            const char* last = text.data() + end;
            auto [ptr, ec] = std::from_chars(first, last, v);
            // The whole part has to be a number: "12" is taken, "12x" is logged.
            if (ec == std::errc() && ptr == last)
                ids.insert(v);
            else
                Log::error("PassGiveCarLayer.getNextRewardCar异常：giveupCars=" + text);
        }
        start = end + 1;
    }
    return ids;
}

}  // namespace

void PassGiveCarLayer::describe(Fields<PassGiveCarLayer>& f) {
    f.ref("icon", &PassGiveCarLayer::icon)
        .ref("percent_trans", &PassGiveCarLayer::percent_trans)
        .add("oneCountAddPercent", &PassGiveCarLayer::oneCountAddPercent);
}

PassGiveCarLayer* PassGiveCarLayer::s_instance() { return instanceOf<PassGiveCarLayer>(); }

int PassGiveCarLayer::getNextRewardCar() {
    try {
        std::set<int> declined = giveupIds();
        for (const LocalCarData& car : GameData::carDataList())
            if (car.isUnlock == 0 && !declined.count(car.id)) return car.id;
    } catch (const std::exception& e) {
        Log::error(std::string("PassGiveCarLayer.getNextRewardCar异常：") + e.what());
    }
    return 0;
}

// Appends without looking for the id first; a repeated id does no harm, as giveupIds() collects
// into a set.
void PassGiveCarLayer::giveupCar(int id) {
    std::string text = LocalDataScript::getLocalData<std::string>(kGiveupKey, "");
    LocalDataScript::setLocalData<std::string>(kGiveupKey, text + std::to_string(id) + "_");
}

void PassGiveCarLayer::awake() { registerInstance(this); }

void PassGiveCarLayer::onDestroy() { unregisterInstance(this); }

void PassGiveCarLayer::start() {
    int stored = std::clamp(LocalDataScript::getLocalData<int32_t>(kGaugeKey, 0), 0, 100);
    // With the default step of 33 the gauge runs 33, 66, 99 and then 100, so the fourth run from
    // zero fills it. It is saved before the counting starts, so leaving early loses nothing.
    percent = std::min(stored + oneCountAddPercent, 100);
    LocalDataScript::setLocalData<int32_t>(kGaugeKey, percent);
    curShowPercent = 0;
    showNumber(0);
    // At least one a step, so the count always reaches the gauge.
    addStep = std::max(1, percent / 20);
    if (Image* img = icon.get())
        if (auto sprite = CarEntity::getInstance().getCarIcon(getNextRewardCar())) img->setSprite(sprite);
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("popwnd", 1.0f);
    Ref<PassGiveCarLayer> self(this);
    invokeRepeating(
        [self] {
            if (PassGiveCarLayer* me = self.get()) me->countStep();
        },
        kCountStep, kCountStep);
}

void PassGiveCarLayer::countStep() {
    curShowPercent += addStep;
    // The timer stops on the step that passes the target. At 66 the step is 3: 66 itself is shown,
    // then 69 is pulled back to 66 and the repetition ends.
    if (curShowPercent > percent) {
        curShowPercent = percent;
        cancelInvoke();
    }
    showNumber(curShowPercent);
}

void PassGiveCarLayer::showNumber(int value) {
    GameObject* row = percent_trans.get();
    if (!row) return;
    std::string digits = std::to_string(std::clamp(value, 0, 999));
    auto atlas = AtlasUtil::getAtlas_passGiveCar();
    for (int i = 0; i < row->childCount() && i < 3; ++i) {
        GameObject* slot = row->child(i);
        // Digits fill the slots from the left and spare slots are hidden: 66 uses the first two.
        bool used = i < static_cast<int>(digits.size());
        slot->setActive(used);
        if (used) SpriteDigits::show(slot, atlas, "jsjs_t_", digits[static_cast<size_t>(i)] - '0');
    }
}

}  // namespace bw
