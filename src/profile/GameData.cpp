/*
 * Holds the player's profile in memory and writes each change through to the local store.
 * initBefore settles the language; init then loads the counters, balances, settings and record
 * lists into the shared GameDataState. Most getters answer from that state, so init has to run
 * before them, and before any counter or balance is changed: a change starts from the value in
 * memory and would overwrite the stored one. The car in use and the path-recording flag have no
 * copy in memory and go to the store on every call. Settings of both number types pass through one
 * reader and one writer, and the five record lists are handed to RecordList.
 */
#include "profile/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "frame/Game.h"
#include "platform/core/Log.h"
#include "profile/Consts.h"
#include "profile/GameDataState.h"
#include "profile/HalfEven.h"
#include "profile/HomeView.h"
#include "profile/LocalDataScript.h"
#include "profile/ProfileLoader.h"
#include "profile/RecordList.h"
#include "profile/TopUIRefreshers.h"
#include "services/AnalyticsUtil.h"
#include "services/PlatformUtil.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"

namespace bw {
namespace {

GameDataState& state() { return gameState<GameDataState>(); }

int32_t getInt(const std::string& key, int32_t def) { return LocalDataScript::getLocalData<int32_t>(key, def); }
float getFloat(const std::string& key, float def) { return LocalDataScript::getLocalData<float>(key, def); }
std::string getString(const std::string& key, const std::string& def) {
    return LocalDataScript::getLocalData<std::string>(key, def);
}
void setInt(const std::string& key, int32_t v) { LocalDataScript::setLocalData<int32_t>(key, v); }
void setString(const std::string& key, const std::string& v) { LocalDataScript::setLocalData<std::string>(key, v); }

// Sums in 64 bits so no change, however large, can wrap past the bounds.
int clampCurrency(int current, int change) {
    // With the upper bound 999999, 999990 + 50 ends at 999999, and 30 - 100 ends at 0. An
    // overspend is therefore not refused, so a caller that needs the full price paid must compare
    // the balance first.
    int64_t v = static_cast<int64_t>(current) + change;
    if (v < 0) v = 0;
    if (v > GameData::maxCurrency) v = GameData::maxCurrency;
    return static_cast<int>(v);
}

// A stored balance outside 0..999999 was never written by the game: it is shown
// and spent as the nearest bound, and the store is put right so it stays so.
int32_t loadCurrency(const std::string& key) {
    // A missing key reads as 0, which is in range, so a new profile causes neither a warning nor a
    // write.
    int32_t stored = getInt(key, 0);
    int32_t v = std::clamp<int32_t>(stored, 0, GameData::maxCurrency);
    if (v != stored) {
        Log::warn(GameData::LogKey + "init: stored " + key + "=" + std::to_string(stored) + " is out of 0.." +
                  std::to_string(GameData::maxCurrency) + "; read as " + std::to_string(v));
        setInt(key, v);
    }
    return v;
}

void loadCounters(GameDataState& s) {
    s.firstDayPlayCount = getInt("firstDayPlayCount", 0);
    s.firstDayPlayEndCount = getInt("firstDayPlayEndCount", 0);
    s.beforeSignRecord = getString("beforeSignRecord", "");
    s.jinbi = loadCurrency("jinbi");
    s.zuanshi = loadCurrency("zuanshi");
    s.isOpenVibrate = getInt("isOpenVibrate", 1);
    s.isOpenSound = getInt("isOpenSound", 1);
    s.sensitivity = getFloat("sensitivity", 1.0f);
    s.calibration = getInt("calibration", 0);
    s.volume = getFloat("volume", 1.0f);
    int64_t ram = PlatformUtil::getInstance().getTotalRam();
    // Memory size only supplies the default, 2 above the threshold and 1 at or below it; a stored
    // choice wins. The default is not written back, so it is worked out again at each start until
    // the player picks a level.
    s.graphic = getInt("graphic", ram > Consts::graphic_high_ram ? 2 : 1);
    s.playCount = getInt("playCount", 0);
    // Counts the current start as well, so the first one gives 1. It is saved at once, which means
    // a second init in the same session would count as another start.
    s.openCount = getInt("openCount", 0) + 1;
    setInt("openCount", s.openCount);
    s.licensePlate = getString("licensePlate", "RACING");
}

}  // namespace

// A stored language wins. Otherwise the device's country is used if LanguageManager knows it, else
// "US", and the result is stored, so a later change of country does not alter the language. If
// something throws before a language is set, getLanguage fills it in on demand.
void GameData::initBefore() {
    try {
        GameDataState& s = state();
        std::string stored = getString("language", "");
        if (!stored.empty()) {
            s.language = stored;
            return;
        }
        std::string country = PlatformUtil::getInstance().getCountryZipCode();
        s.language = LanguageManager::checkHasCountry(country) ? country : "US";
        setString("language", s.language);
    } catch (const std::exception& e) {
        Log::error(LogKey + "initBefore: " + e.what());
    }
}

void GameData::init() {
    try {
        Log::info(LogKey + "init");
        GameDataState& s = state();
        std::string today = CommonUtil::getCurYearMonthDay();
        // A missing date reads as today, so the first start enters the branch below and stores it.
        // Later starts on that same day match too, so isNewUser holds for the whole day of
        // registration and not just for the first start.
        s.registerTime = getString("registerTime", today);
        if (s.registerTime == today) {
            s.isNewUser = true;
            setString("registerTime", today);
            AnalyticsUtil::setUserData("orbic_first_time", today);
            AnalyticsUtil::LogEvent("orbic_first_open");
        }
        // Rounds instead of truncating, so a difference that comes out as 2.9999 counts as 3.
        long days = std::lround(CommonUtil::tianshucha(s.registerTime, today));
        AnalyticsUtil::setUserData("life_time", std::to_string(days));
        loadCounters(s);
        ProfileLoader::loadRecords(s);
        setInt("weidianjixuanche", 0);
    } catch (const std::exception& e) {
        // What was loaded before the exception stays in the state and the remaining steps are
        // skipped; the caller is not told.
        Log::error(LogKey + "init: " + e.what());
    }
}

std::string GameData::getRegisterTime() { return state().registerTime; }
bool GameData::getIsNewUser() { return state().isNewUser; }
int GameData::getGold() { return state().jinbi; }
int GameData::getDiamond() { return state().zuanshi; }

// The new balance is in memory and in the store before any view is refreshed, so a view that asks
// for getGold while redrawing gets the new amount.
void GameData::changeGold(int changeValue, const std::string& from) {
    GameDataState& s = state();
    s.jinbi = clampCurrency(s.jinbi, changeValue);
    setInt("jinbi", s.jinbi);
    seam<HomeView>().refreshTopUI();
    TopUIRefreshers::refreshAfterGold();
    bool gain = changeValue > 0;
    // Widened before the sign is flipped, since negating the smallest int would overflow. The
    // event carries the requested change, not the clamped one: -300 against a balance of 100 is
    // reported as a coin_cost of 300. A change of 0 also counts as a cost.
    int64_t shown = gain ? changeValue : -static_cast<int64_t>(changeValue);
    AnalyticsUtil::LogEventWithParam(gain ? "coin_gain" : "coin_cost",
                                     {{"way", from}, {"value", std::to_string(shown)}});
}

// Follows the same clamp, store and refresh order as changeGold, but sends no analytics event.
void GameData::changeDiamond(int changeValue, const std::string& from) {
    GameDataState& s = state();
    s.zuanshi = clampCurrency(s.zuanshi, changeValue);
    setInt("zuanshi", s.zuanshi);
    seam<HomeView>().refreshTopUI();
    TopUIRefreshers::refreshAfterDiamond();
}

// storeSetting uses these names only for its log line and spells out the store keys itself, so
// renaming one here does not move any saved data. A value outside the enumeration gives an empty
// name.
const char* setDataName(SetData s) {
    switch (s) {
        case SetData::isOpenVibrate: return "isOpenVibrate";
        case SetData::isOpenSound: return "isOpenSound";
        case SetData::sensitivity: return "sensitivity";
        case SetData::graphic: return "graphic";
        case SetData::calibration: return "calibration";
        case SetData::volume: return "volume";
    }
    return "";
}

namespace {

// One path for both argument types: `value` is exact for an int argument, and
// only a float argument for an int setting needs rounding.
void storeSetting(SetData setData, double value, bool isFloatArg, const std::string& shown) {
    GameDataState& s = state();
    if (GameData::isLog) Log::info(GameData::LogKey + "changeSetData:" + setDataName(setData) + "    value:" + shown);
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and 2.5 becomes 2. An int
    // argument skips the rounding, as a double holds every 32-bit integer exactly.
    int32_t asInt = isFloatArg ? roundHalfEven(value) : static_cast<int32_t>(value);
    switch (setData) {
        case SetData::isOpenVibrate:
            s.isOpenVibrate = asInt;
            setInt("isOpenVibrate", asInt);
            AnalyticsUtil::setUserData("vibrate", std::to_string(asInt));
            break;
        case SetData::isOpenSound:
            s.isOpenSound = asInt;
            setInt("isOpenSound", asInt);
            AnalyticsUtil::setUserData("sound", std::to_string(asInt));
            break;
        case SetData::sensitivity:
            s.sensitivity = static_cast<float>(value);
            LocalDataScript::setLocalData<float>("sensitivity", s.sensitivity);
            break;
        case SetData::graphic:
            s.graphic = asInt;
            setInt("graphic", asInt);
            // Called after the state is updated, so the home screen can read the new level through
            // getSetData.
            seam<HomeView>().graphicChanged();
            // Any level other than 1 is reported as high.
            AnalyticsUtil::setUserData("quality", asInt == 1 ? "low" : "high");
            break;
        case SetData::calibration:
            s.calibration = asInt;
            setInt("calibration", asInt);
            AnalyticsUtil::setUserData("delay", std::to_string(asInt));
            break;
        case SetData::volume:
            s.volume = static_cast<float>(value);
            LocalDataScript::setLocalData<float>("volume", s.volume);
            break;
        default:
            // Reached only by a number cast to SetData that matches no setting; nothing is changed
            // or saved.
            Log::error(GameData::LogKey + "changeSetData: unknown setting " +
                       std::to_string(static_cast<int>(setData)));
    }
}

// The setting as a double, and whether it is a float setting; none for an unknown selector.
bool readSetting(SetData setData, double& value, bool& isFloatSetting) {
    GameDataState& s = state();
    // Set before the switch, so the flag has a meaning even when the function returns false. A new
    // float setting must be added to this test as well, or reading it as an int would truncate
    // where storeSetting rounds.
    isFloatSetting = setData == SetData::sensitivity || setData == SetData::volume;
    switch (setData) {
        case SetData::isOpenVibrate: value = s.isOpenVibrate; return true;
        case SetData::isOpenSound: value = s.isOpenSound; return true;
        case SetData::sensitivity: value = s.sensitivity; return true;
        case SetData::graphic: value = s.graphic; return true;
        case SetData::calibration: value = s.calibration; return true;
        case SetData::volume: value = s.volume; return true;
    }
    return false;
}

}  // namespace

// Reading a float setting as an int rounds half to even, so a sensitivity of 1.5 gives 2 and a
// volume of 0.5 gives 0. An unknown selector also gives 0, which callers cannot tell from a stored
// 0.
template <>
int GameData::getSetData<int>(SetData setData) {
    double v = 0;
    bool isFloat = false;
    if (!readSetting(setData, v, isFloat)) return 0;
    return isFloat ? roundHalfEven(v) : static_cast<int>(v);
}

template <>
float GameData::getSetData<float>(SetData setData) {
    double v = 0;
    bool isFloat = false;
    return readSetting(setData, v, isFloat) ? static_cast<float>(v) : 0.0f;
}

// An int given to a float setting is kept as a float, so a volume of 1 is saved as 1.0 under the
// float type that loadCounters reads.
template <>
void GameData::changeSetData<int>(SetData setData, int changeValue) {
    storeSetting(setData, changeValue, false, std::to_string(changeValue));
}

// A float given to an int setting is rounded in storeSetting before it is saved; the text made
// here serves only the log.
template <>
void GameData::changeSetData<float>(SetData setData, float changeValue) {
    storeSetting(setData, changeValue, true, strf(changeValue));
}

// Callers need to test the pointer before use, as the turntable does when it looks up the sticker
// of the current car.
LocalSongData* GameData::getLocalSongData(int id) { return RecordList::find(state().songDataList, id); }
LocalCarData* GameData::getLocalCarData(int id) { return RecordList::find(state().carDataList, id); }
LocalPaintData* GameData::getLocalPaintData(int id) { return RecordList::find(state().paintDataList, id); }
LocalStickerData* GameData::getLocalStickerData(int id) { return RecordList::find(state().stickerDataList, id); }
LocalWheelData* GameData::getLocalWheelData(int id) { return RecordList::find(state().wheelDataList, id); }
void GameData::changeLocalSongData(const LocalSongData& d) { RecordList::change(state().songDataList, d); }
void GameData::changeLocalCarData(const LocalCarData& d) { RecordList::change(state().carDataList, d); }
void GameData::changeLocalPaintData(const LocalPaintData& d) { RecordList::change(state().paintDataList, d); }
void GameData::changeLocalStickerData(const LocalStickerData& d) { RecordList::change(state().stickerDataList, d); }
void GameData::changeLocalWheelData(const LocalWheelData& d) { RecordList::change(state().wheelDataList, d); }
// These return the live lists by reference, so an edit made through them alters the shared state
// directly, without passing through the changeLocal methods.
std::deque<LocalSongData>& GameData::songDataList() { return state().songDataList; }
std::deque<LocalCarData>& GameData::carDataList() { return state().carDataList; }
std::deque<LocalPaintData>& GameData::paintDataList() { return state().paintDataList; }
std::deque<LocalStickerData>& GameData::stickerDataList() { return state().stickerDataList; }
std::deque<LocalWheelData>& GameData::wheelDataList() { return state().wheelDataList; }
bool GameData::isUnlockSong(int id) { return RecordList::isUnlock(state().songDataList, id); }
bool GameData::isUnlockCar(int id) { return RecordList::isUnlock(state().carDataList, id); }
bool GameData::isUnlockWheel(int id) { return RecordList::isUnlock(state().wheelDataList, id); }
bool GameData::isUnlockSticker(int id) { return RecordList::isUnlock(state().stickerDataList, id); }

// Saves the id as given, without checking that the car exists or is unlocked; that is left to the
// caller.
void GameData::changeUsingCar(int id) {
    Log::info(LogKey + "changeUsingCar id=" + std::to_string(id));
    setInt("curUsingCar", id);
}
// Car 1 is in use until another has been chosen.
int GameData::getUsingCar() { return getInt("curUsingCar", 1); }

int GameData::getPlayCount() { return state().playCount; }
int GameData::addPlayCount() {
    GameDataState& s = state();
    // Incremented before saving, so the store, the state and the returned value agree: 7 becomes 8
    // in all three.
    setInt("playCount", ++s.playCount);
    return s.playCount;
}
int GameData::getOpenCount() { return state().openCount; }
std::string GameData::getLicensePlate() { return state().licensePlate; }
void GameData::setLicensePlate(const std::string& plate) {
    state().licensePlate = plate;
    setString("licensePlate", plate);
}

// Kept as an int in the store; any value other than 0 reads as on.
bool GameData::isRecordPath() { return getInt("isRecordPath", 0) != 0; }
void GameData::setIsRecordPath(bool on) {
    Log::info(LogKey + "setIsRecordPath " + (on ? "1" : "0"));
    setInt("isRecordPath", on ? 1 : 0);
}

std::string GameData::getLanguage() {
    GameDataState& s = state();
    // Covers calls made before initBefore or after it failed. The "US" fallback is kept in memory
    // only, so the next initBefore can still choose by country.
    if (s.language.empty()) s.language = getString("language", "US");
    return s.language;
}
void GameData::setLanguage(const std::string& _language) {
    state().language = _language;
    setString("language", _language);
}

int GameData::getFirstDayPlayCount() { return state().firstDayPlayCount; }
// Continues from the count in memory, so a call before init would replace the saved count with a
// fresh one.
void GameData::addFirstDayPlayCount() { setInt("firstDayPlayCount", ++state().firstDayPlayCount); }
int GameData::getFirstDayPlayEndCount() { return state().firstDayPlayEndCount; }
void GameData::addFirstDayPlayEndCount() { setInt("firstDayPlayEndCount", ++state().firstDayPlayEndCount); }
std::string GameData::getBeforeSignRecord() { return state().beforeSignRecord; }
void GameData::setBeforeSignRecord(const std::string& record) {
    state().beforeSignRecord = record;
    setString("beforeSignRecord", record);
}

}  // namespace bw
