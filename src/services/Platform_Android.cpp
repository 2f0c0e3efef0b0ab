/*
 * Answers the game's device questions by passing calls to AndroidTools through one helper, ask. It
 * gives an empty optional when there is no activity, the tools class is not open, the call yields
 * nothing or it throws. Each query turns that into a fixed fallback, so callers get a usable value
 * without handling errors. Run init first, since it finds the activity and opens the tools class
 * that ask depends on.
 */
#include "services/Platform_Android.h"

#include "frame/TimerUtil.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

// Maps false to an empty optional, so ask treats a failed action like a query without an answer.
std::optional<bool> succeeded(bool ok) { return ok ? std::optional<bool>(true) : std::nullopt; }

}  // namespace

Platform_Android::Platform_Android(std::unique_ptr<AndroidTools> tools) : androidUtils_(std::move(tools)) {}

void Platform_Android::init() {
    TimerUtil::getInstance().registerEvent(timerEventName);
    // A throw keeps whatever was found before it, and the warnings below then name the pieces
    // still absent.
    try {
        if (androidUtils_) {
            toolsClassOpen_ = androidUtils_->openToolsClass(kToolsClassName);
            playerClassFound_ = androidUtils_->hasPlayerClass();
            if (playerClassFound_) activity_ = androidUtils_->currentActivity();
        }
    } catch (const std::exception& e) {
        Log::error(std::string("Platform_Android.init: ") + e.what());
    }
    if (!activity_) Log::warn("Platform_Android.init: no current activity");
    if (!playerClassFound_) Log::warn("Platform_Android.init: the engine's Android player class is missing");
    if (!toolsClassOpen_)
        Log::warn(std::string("Platform_Android.init: the tools class ") + kToolsClassName + " is missing");
}

template <class Call>
auto Platform_Android::ask(const char* op, Call call) {
    using Answer = decltype(call(std::declval<AndroidTools&>()));
    // Returns without logging here; init has already warned about the absent activity.
    if (!activity_) return Answer{};
    try {
        if (toolsClassOpen_ && androidUtils_) {
            // Tests whether the optional holds a value, not the value itself: an answer of 0 or
            // false still counts as success.
            if (Answer v = call(*androidUtils_)) return v;
        }
        Log::error(std::string("Platform_Android.") + op + ": the tools call failed");
    } catch (const std::exception& e) {
        Log::error(std::string("Platform_Android.") + op + ": " + e.what());
    }
    return Answer{};
}

void Platform_Android::vibrate() {
    // False during the spacing after a vibration; calls made then are dropped, not queued.
    if (!*canVibrate_) return;
    if (GameData::getSetData<int>(SetData::isOpenVibrate) != 1) return;
    if (!activity_) return;
    AndroidActivity a = activity_;
    // A failed call leaves before the flag is cleared, so the next one may try at once.
    if (!ask("vibrate", [a](AndroidTools& t) { return succeeded(t.vibrate(a, kVibrateMilliseconds)); })) return;
    *canVibrate_ = false;
    // The timer may fire after this object is gone; the weak pointer then fails to lock and
    // nothing is written.
    std::weak_ptr<bool> flag = canVibrate_;
    TimerUtil::getInstance().delayTime(timerEventName, kVibrateSpacingSeconds, [flag] {
        if (auto f = flag.lock()) *f = true;
    });
}

int64_t Platform_Android::getTotalRam() {
    AndroidActivity a = activity_;
    auto ram = ask("getTotalRam", [a](AndroidTools& t) { return t.getTotalRam(a); });
    // The fallback is not passed to setTotalRam, so s_totalRam keeps the last real reading.
    if (!ram) return 2000000000LL;
    Log::info("TotalRam = " + std::to_string(*ram));
    setTotalRam(*ram);
    return *ram;
}

std::string Platform_Android::getCountryZipCode() {
    AndroidActivity a = activity_;
    auto code = ask("getCountryZipCode", [a](AndroidTools& t) { return t.getCountryZipCode(a); });
    if (!code) return "US";
    Log::info("countryZipCode = " + *code);
    return *code;
}

std::string Platform_Android::getCPUInfo() {
    auto info = ask("getCPUInfo", [](AndroidTools& t) { return t.getCPUInfo(); });
    if (!info) return "0-0";
    Log::info("getCPUInfo = " + *info);
    return *info;
}

std::string Platform_Android::getDeviceModel() {
    auto model = ask("getDeviceModel", [](AndroidTools& t) { return t.getDeviceModel(); });
    if (!model) return "unknown-android";
    Log::info("getDeviceModel = " + *model);
    return *model;
}

int Platform_Android::getApiLevel() {
    auto level = ask("getApiLevel", [](AndroidTools& t) { return t.getApiLevel(); });
    // With 0 as the fallback, a check for any positive minimum level fails when the level is
    // unknown.
    if (!level) return 0;
    Log::info("getApiLevel = " + std::to_string(*level));
    return *level;
}

void Platform_Android::getREADPHONESTATE() {
    AndroidActivity a = activity_;
    // The result is dropped; a failed request shows only in the log.
    ask("getREADPHONESTATE", [a](AndroidTools& t) { return succeeded(t.getREADPHONESTATE(a)); });
}

bool Platform_Android::checkREADPHONESTATE() {
    AndroidActivity a = activity_;
    // No answer reads as false, so callers cannot tell a failed check from a refused permission.
    return ask("checkREADPHONESTATE", [a](AndroidTools& t) { return t.checkREADPHONESTATE(a); }).value_or(false);
}

bool Platform_Android::isBlueToothHeadConnected() {
    return ask("isBlueToothHeadConnected", [](AndroidTools& t) { return t.isBlueToothHeadConnected(); })
        .value_or(false);
}

}  // namespace bw
