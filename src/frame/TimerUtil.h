// Callbacks run once after a delay in scaled game time, each under an owner
// name. Only owners that are registered receive their callbacks, so
// cancelling an owner silences everything it scheduled. Lives on a scene
// object "TimerUtil" made on first use.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bw {

struct TimerData {
    std::string from;
    float curTime = 0;
    float endTime = 0;
    std::function<void()> onCallBack;
};

class TimerUtil : public Component {
public:
    // The single instance, created with its scene object on first call.
    static TimerUtil& getInstance();
    // The live instance, or null (never creates one).
    static TimerUtil* s_instance();
    // Set once the instance has been destroyed.
    static bool isDestroy();

    // Lets `_event`'s callbacks run (logged); a name is listed once.
    void registerEvent(const std::string& _event);
    // Stops `_event`'s callbacks (logged); its pending timers are dropped when they come due.
    void cancelEvent(const std::string& _event);
    // Runs onCallBack once, `timeSeconds` from now, under the owner `from`.
    void delayTime(const std::string& from, float timeSeconds, std::function<void()> onCallBack);
    // Whether `_event` is registered.
    bool checkCanBack(const std::string& _event) const;

    void update(float dt) override;
    void onDestroy() override;

    const std::vector<TimerData>& timerDataList() const { return timerDataList_; }
    const std::vector<std::string>& formList() const { return formList_; }

private:
    std::vector<TimerData> timerDataList_;
    std::vector<std::string> formList_;
};

}  // namespace bw
