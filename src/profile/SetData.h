// Selects one of the player's six settings in GameData::getSetData / changeSetData.
#pragma once

namespace bw {

enum class SetData { isOpenVibrate = 0, isOpenSound = 1, sensitivity = 2, graphic = 3, calibration = 4, volume = 5 };

// The selector's own name, as the settings log shows it ("" for an unknown value).
const char* setDataName(SetData s);

}  // namespace bw
