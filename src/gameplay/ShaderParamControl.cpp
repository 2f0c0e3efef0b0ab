#include "gameplay/ShaderParamControl.h"

#include <cmath>

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void ShaderParamControl::describe(Fields<ShaderParamControl>& f) {
    f.add("isSmallToBig", &ShaderParamControl::isSmallToBig).add("paramName", &ShaderParamControl::paramName);
    f.add("minValue", &ShaderParamControl::minValue).add("maxValue", &ShaderParamControl::maxValue);
    f.add("durTime", &ShaderParamControl::durTime);
}

void ShaderParamControl::start() {
    value_ = minValue;
    write();
}

void ShaderParamControl::start(std::function<void()> callback) {
    callback_ = std::move(callback);
    running_ = true;
    value_ = isSmallToBig ? minValue : maxValue;
}

void ShaderParamControl::update(float) {
    if (!running_) return;
    const float end = isSmallToBig ? maxValue : minValue;
    // A ramp of no length (or a broken one) is over at once.
    const float step = durTime > 0 ? (maxValue - minValue) / durTime / 60.0f : 0.0f;
    value_ += isSmallToBig ? step : -step;
    // Within a thousandth of a step counts as there, so rounding over many steps costs no extra frame.
    const float eps = std::fabs(step) * 1e-3f;
    bool done = durTime <= 0 || step == 0 || (isSmallToBig ? value_ >= end - eps : value_ <= end + eps);
    if (done) value_ = end;
    write();
    if (!done) return;
    running_ = false;
    // The callback may start the ramp again, so it is handed over before it runs.
    std::function<void()> cb = std::move(callback_);
    callback_ = nullptr;
    if (!cb) return;
    try {
        cb();
    } catch (const std::exception& e) {
        Log::error(std::string("ShaderParamControl.update: ") + e.what());
    }
}

void ShaderParamControl::write() {
    if (!paramName.empty()) AnimatorFloats::on(*gameObject()).set(paramName, value_);
}

}  // namespace bw
