// The player profile. Loaded once at boot (initBefore, then init); from then
// on every change is written through to the store at once, so a crash loses
// nothing already changed. Records are fetched with get…, changed in place
// and handed back to change… to be stored.
#pragma once
#include <deque>
#include <string>

#include "profile/LocalCarData.h"
#include "profile/LocalPaintData.h"
#include "profile/LocalSongData.h"
#include "profile/LocalStickerData.h"
#include "profile/LocalWheelData.h"
#include "profile/SetData.h"

namespace bw {

class GameData {
public:
    static inline const std::string LogKey = "GameData.";
    static constexpr bool isLog = true;
    static constexpr int firstSongId = 1004;   // first guided run
    static constexpr int secondSongId = 1011;  // second guided run, with the double-tap lesson
    static constexpr int maxCurrency = 999999;

    // Settles the language before anything reads a text: stored, else the device's country, else "US".
    static void initBefore();
    // Loads the whole profile and writes a record for every catalogue item that has none.
    static void init();

    static std::string getRegisterTime();
    static bool getIsNewUser();
    static int getGold();
    static int getDiamond();
    // Adds coins (clamped to 0..999999), refreshes the coin bars and logs coin_gain / coin_cost.
    static void changeGold(int changeValue, const std::string& from);
    // Adds diamonds (clamped to 0..999999) and refreshes the coin bars.
    static void changeDiamond(int changeValue, const std::string& from);

    // The setting as T (int or float); float settings read as int round half to even; unknown selectors 0.
    template <class T>
    static T getSetData(SetData setData);
    // Stores a setting (a float for an int setting rounds half to even) and reports it.
    template <class T>
    static void changeSetData(SetData setData, T changeValue);

    // The first record with that id, or null. The pointer stays valid for the game's life.
    static LocalSongData* getLocalSongData(int id);
    static LocalCarData* getLocalCarData(int id);
    static LocalPaintData* getLocalPaintData(int id);
    static LocalStickerData* getLocalStickerData(int id);
    static LocalWheelData* getLocalWheelData(int id);
    // Adds the record when its id has none yet (else the listed one takes its values), then stores it.
    static void changeLocalSongData(const LocalSongData& data);
    static void changeLocalCarData(const LocalCarData& data);
    static void changeLocalPaintData(const LocalPaintData& data);
    static void changeLocalStickerData(const LocalStickerData& data);
    static void changeLocalWheelData(const LocalWheelData& data);

    static std::deque<LocalSongData>& songDataList();
    static std::deque<LocalCarData>& carDataList();
    static std::deque<LocalPaintData>& paintDataList();
    static std::deque<LocalStickerData>& stickerDataList();
    static std::deque<LocalWheelData>& wheelDataList();

    static void changeUsingCar(int id);
    static int getUsingCar();
    // Whether the first record with that id is unlocked; false without one.
    static bool isUnlockSong(int id);
    static bool isUnlockCar(int id);
    static bool isUnlockWheel(int id);
    static bool isUnlockSticker(int id);

    static int getPlayCount();
    // Raises the finished-run count by one, stores it and answers it.
    static int addPlayCount();
    static int getOpenCount();
    static std::string getLicensePlate();
    static void setLicensePlate(const std::string& plate);
    // The language code; when still empty, reloaded from the store with "US" as default.
    static std::string getLanguage();
    static void setLanguage(const std::string& _language);
    static int getFirstDayPlayCount();
    static void addFirstDayPlayCount();
    static int getFirstDayPlayEndCount();
    static void addFirstDayPlayEndCount();
    static std::string getBeforeSignRecord();
    static void setBeforeSignRecord(const std::string& record);
    // Whether runs are recorded and the best one's ghost car rides along (stored
    // "isRecordPath", off unless the player or a tester switches it on).
    static bool isRecordPath();
    static void setIsRecordPath(bool on);
};

template <>
int GameData::getSetData<int>(SetData setData);
template <>
float GameData::getSetData<float>(SetData setData);
template <>
void GameData::changeSetData<int>(SetData setData, int changeValue);
template <>
void GameData::changeSetData<float>(SetData setData, float changeValue);

}  // namespace bw
