#include "frame/TimerUtil.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

struct TimerUtilLife {
    bool destroyed = false;
};

}  // namespace

TimerUtil* TimerUtil::s_instance() { return instanceOf<TimerUtil>(); }

TimerUtil& TimerUtil::getInstance() {
    // An instance that is being destroyed still answers, so that onDestroy
    // code running at shutdown never makes a new scene object.
    if (TimerUtil* t = s_instance()) return *t;
    GameObject* obj = GameObject::create("TimerUtil");
    TimerUtil* t = obj->addComponent<TimerUtil>();
    registerInstance(t);
    return *t;
}

bool TimerUtil::isDestroy() {
    Game* g = Game::currentOrNull();
    return g && g->state<TimerUtilLife>().destroyed;
}

void TimerUtil::registerEvent(const std::string& _event) {
    Log::info("TimerUtil.registerEvent " + _event);
    if (!checkCanBack(_event)) formList_.push_back(_event);
}

void TimerUtil::cancelEvent(const std::string& _event) {
    Log::info("TimerUtil.cancelEvent " + _event);
    formList_.erase(std::remove(formList_.begin(), formList_.end(), _event), formList_.end());
}

void TimerUtil::delayTime(const std::string& from, float timeSeconds, std::function<void()> onCallBack) {
    timerDataList_.push_back(TimerData{from, 0.0f, timeSeconds, std::move(onCallBack)});
}

bool TimerUtil::checkCanBack(const std::string& _event) const {
    return std::find(formList_.begin(), formList_.end(), _event) != formList_.end();
}

void TimerUtil::update(float dt) {
    for (auto& t : timerDataList_) t.curTime += dt;
    // Newest first. A callback may add timers: they land past i and wait for the next frame.
    for (size_t i = timerDataList_.size(); i-- > 0;) {
        if (i >= timerDataList_.size() || timerDataList_[i].curTime < timerDataList_[i].endTime) continue;
        TimerData due = std::move(timerDataList_[i]);
        timerDataList_.erase(timerDataList_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!checkCanBack(due.from)) {
            Log::info("TimerUtil: the owner " + due.from + " is not registered, its timer expired unheard");
            continue;
        }
        if (!due.onCallBack) continue;
        try {
            due.onCallBack();
        } catch (const std::exception& e) {
            Log::error("TimerUtil: a callback of " + due.from + " failed: " + e.what());
        }
    }
}

// The instance stays registered until its object is gone (see getInstance).
void TimerUtil::onDestroy() { gameState<TimerUtilLife>().destroyed = true; }

}  // namespace bw
