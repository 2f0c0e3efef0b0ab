// Registers the component types of the rhythm calibration and the steering sensitivity try-out with the template
// loader.
#pragma once

namespace bw {

// Safe to call more than once.
void registerCalibrationComponents();

}  // namespace bw
