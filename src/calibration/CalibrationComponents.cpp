#include "calibration/CalibrationComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerCalibrationComponents() { [[maybe_unused]] auto& r = ComponentRegistry::instance(); }

}  // namespace bw
