// The fields behind GameData, held by the live game. Only the profile's own
// files include this; everyone else goes through GameData.
#pragma once
#include <deque>
#include <string>

#include "profile/LocalCarData.h"
#include "profile/LocalPaintData.h"
#include "profile/LocalSongData.h"
#include "profile/LocalStickerData.h"
#include "profile/LocalWheelData.h"

namespace bw {

struct GameDataState {
    std::string registerTime;
    bool isNewUser = false;
    int firstDayPlayCount = 0;
    int firstDayPlayEndCount = 0;
    int jinbi = 0;
    int zuanshi = 0;
    int isOpenVibrate = 1;
    int isOpenSound = 1;
    float sensitivity = 1.0f;
    int graphic = 2;
    int calibration = 0;
    float volume = 1.0f;
    std::string language;
    std::string beforeSignRecord;
    int playCount = 0;
    int openCount = 0;
    std::string licensePlate = "RACING";
    // Deques: callers keep pointers to records while more are appended.
    std::deque<LocalSongData> songDataList;
    std::deque<LocalCarData> carDataList;
    std::deque<LocalPaintData> paintDataList;
    std::deque<LocalStickerData> stickerDataList;
    std::deque<LocalWheelData> wheelDataList;
};

}  // namespace bw
