// A ramp of one material float ("_Emission", "_Alpha", ...) between two values
// over a time, for animations and other objects to start; it calls back once
// when the far end is reached. The step is taken per frame as if at 60 frames
// a second, so the ramp lasts durTime at that rate.
//
// Template: {"type": "ShaderParamControl", "isSmallToBig": true, "paramName": "_Emission",
//   "minValue": 0, "maxValue": 1, "durTime": 0.5}
#pragma once
#include <functional>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class ShaderParamControl : public Component {
public:
    static void describe(Fields<ShaderParamControl>& f);

    bool isSmallToBig = true;  // rising from minValue, else falling from maxValue
    std::string paramName;
    float minValue = 0;
    float maxValue = 1;
    float durTime = 1;  // seconds

    void start() override;
    void update(float dt) override;

    // Starts the ramp from its near end; `callback` is called once it reaches the far one.
    void start(std::function<void()> callback);
    float value() const { return value_; }
    bool running() const { return running_; }

private:
    void write();

    float value_ = 0;
    bool running_ = false;
    std::function<void()> callback_;
};

}  // namespace bw
