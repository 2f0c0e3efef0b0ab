/*
 * Fills the five record lists by walking each catalogue table and looking up every row's key in
 * the store. Readable text becomes a listed record; otherwise a lambda builds one from the row,
 * and RecordList::change lists and stores it. The store must therefore be up, and the catalogue
 * tables filled, before this runs.
 */
#include "profile/ProfileLoader.h"

#include <deque>
#include <functional>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "config/StickerEntity.h"
#include "config/UnlockString.h"
#include "config/WheelEntity.h"
#include "platform/core/Log.h"
#include "profile/GameDataState.h"
#include "profile/LocalDataScript.h"
#include "profile/RecordList.h"
#include "rules/SongStars.h"

namespace bw {
namespace {

// For every catalogue row: the stored record when it reads, otherwise a new one
// (written at once). A stored record whose id left the catalogue is never touched.
template <class T, class Row>
void loadKind(std::deque<T>& list, const std::vector<Row>& rows, int Row::*idField,
              const std::function<T(const Row&)>& makeNew) {
    for (const Row& row : rows) {
        int id = row.*idField;
        std::string key = T::keyOf(id);
        std::string stored = LocalDataScript::getLocalData<std::string>(key, "");
        // Empty text counts as absent, so a first launch makes its records without logging errors.
        if (!stored.empty()) {
            if (std::optional<T> r = T::fromStored(stored)) {
                // The id inside the value is the one kept; a second record for an id is not listed.
                if (!RecordList::find(list, r->id)) list.push_back(*r);
                // A record that reads is not written back, so a boot with a complete profile only
                // reads the store here.
                continue;
            }
            Log::error("GameData.init: the stored record " + key + " cannot be read; it is made anew");
        }
        // Stores under the same key that was just looked up, replacing unreadable text, so the
        // next boot reads this record instead of making it again.
        RecordList::change(list, makeNew(row));
    }
}

template <class T, class Row>
T unlockedIfFree(const Row& row, int id) {
    T r(id);
    // Decided only when the record is made: a row that turns free later does not unlock a record
    // already stored. Fields not set here keep the struct's defaults.
    r.isUnlock = UnlockString::isFree(row.unlocktype) ? 1 : 0;
    return r;
}

}  // namespace

void ProfileLoader::loadRecords(GameDataState& s) {
    // The template types are spelled out because a lambda cannot be deduced as a std::function
    // parameter.
    loadKind<LocalSongData, SongListData>(s.songDataList, SongListEntity::getInstance().dataList,
                                          &SongListData::song_id, [](const SongListData& row) {
                                              return unlockedIfFree<LocalSongData>(row, row.song_id);
                                          });
    // Every screen reads an impossible star count as the nearest possible one; said once here.
    for (const LocalSongData& song : s.songDataList)
        if (SongStars::of(song) != song.starNum)
            Log::warn("GameData.init: song " + std::to_string(song.id) + " has an impossible star count " +
                      std::to_string(song.starNum) + "; read as " + std::to_string(SongStars::of(song)));
    const PaintEntity& paints = PaintEntity::getInstance();
    loadKind<LocalCarData, CarData>(s.carDataList, CarEntity::getInstance().dataList, &CarData::id,
                                    [&paints](const CarData& row) {
                                        LocalCarData r = unlockedIfFree<LocalCarData>(row, row.id);
                                        // A new car wears its own free paint; without one it keeps
                                        // the default paint id 1. Set before loadKind stores the
                                        // record, so the choice is saved with it.
                                        if (const PaintData* free = paints.getFreePaintOfCar(row.id))
                                            r.paint = free->id;
                                        return r;
                                    });
    // The car step above used the paint table, not this list, so cars do not depend on paint
    // records being loaded first.
    loadKind<LocalPaintData, PaintData>(s.paintDataList, paints.dataList, &PaintData::id, [](const PaintData& row) {
        return unlockedIfFree<LocalPaintData>(row, row.id);
    });
    loadKind<LocalStickerData, StickerData>(s.stickerDataList, StickerEntity::getInstance().dataList, &StickerData::id,
                                            [](const StickerData& row) {
                                                return unlockedIfFree<LocalStickerData>(row, row.id);
                                            });
    loadKind<LocalWheelData, WheelData>(s.wheelDataList, WheelEntity::getInstance().dataList, &WheelData::id,
                                        [](const WheelData& row) {
                                            return unlockedIfFree<LocalWheelData>(row, row.id);
                                        });
}

}  // namespace bw
