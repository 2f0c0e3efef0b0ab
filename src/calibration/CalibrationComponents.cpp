/*
 * Puts each calibration component class into the shared registry under its name as a string, so
 * that name finds the type.
 */
#include "calibration/CalibrationComponents.h"

#include "calibration/RhythmCalibrationLayer.h"
#include "calibration/SensitityLayer.h"
#include "calibration/TapAlongPanel.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerCalibrationComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<RhythmCalibrationLayer>("RhythmCalibrationLayer");
    r.add<TapAlongPanel>("TapAlongPanel");
    r.add<SensitityLayer>("SensitityLayer");
}

}  // namespace bw
