/*
 * Reads stored values for the home screen and checks them before handing them on. A value rejected
 * here is logged and replaced in the result only: nothing is written back, so the next read meets
 * it again. The pass's claim flags are left to PassRewardFlags.
 */
#include "home/HomeKeys.h"

#include <cstdint>

#include "config/CarEntity.h"
#include "config/SongListEntity.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "rules/PassRewardFlags.h"
#include "util/CommonUtil.h"

namespace bw {

std::string HomeKeys::clickBPKey() { return "isClickBP_" + CommonUtil::getCurYearMonthDay(); }

std::string HomeKeys::adPageKey() { return "adPage_" + CommonUtil::getCurYearMonthDay(); }

int HomeKeys::readFlag(const std::string& key, int absent) {
    // The pass's claim flags read as the pass panel reads them, so the red dot
    // never calls for a reward the panel will not pay.
    if (PassRewardFlags::isFlagKey(key))
        return LocalDataScript::kindOf(key) ? (PassRewardFlags::isClaimed(key) ? 1 : 0) : absent;
    // A stored 2, for example, is logged and comes back as `absent`.
    int32_t v = LocalDataScript::getLocalData<int32_t>(key, absent);
    if (v == 0 || v == 1) return v;
    Log::warn("MainLayer: stored " + key + "=" + std::to_string(v) + " is no flag; read as absent");
    return absent;
}

// `absent` goes through the same test, so it should be 0 or more.
int HomeKeys::readCount(const std::string& key, int absent) {
    int32_t v = LocalDataScript::getLocalData<int32_t>(key, absent);
    if (v >= 0) return v;
    Log::warn("MainLayer: stored " + key + "=" + std::to_string(v) + " is negative; read as absent");
    return absent;
}

int HomeKeys::readTryListenSong() {
    constexpr int fallback = MainLayerScript::kDefaultTryListenSong;
    int32_t id = LocalDataScript::getLocalData<int32_t>("tryListenSong", fallback);
    // The default is accepted without a catalogue lookup, since it is also the fallback.
    if (id == fallback || SongListEntity::getInstance().getDataBySongId(id)) return id;
    Log::warn("MainLayer: stored tryListenSong=" + std::to_string(id) + " is no song; read as absent");
    return fallback;
}

int HomeKeys::readUsingCar() {
    int id = GameData::getUsingCar();
    const CarEntity& cars = CarEntity::getInstance();
    // With an empty catalogue the id is returned unchecked, because front() needs at least one
    // car.
    if (cars.getDataById(id) || cars.dataList.empty()) return id;
    Log::warn("MainLayer: stored curUsingCar=" + std::to_string(id) + " is no car; read as absent");
    return cars.dataList.front().id;
}

}  // namespace bw
