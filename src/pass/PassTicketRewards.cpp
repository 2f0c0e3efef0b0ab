// What the pass pays: one reward of the item table, or the draw of a chest.
#include <charconv>
#include <vector>

#include "config/CarEntity.h"
#include "config/ChestEntity.h"
#include "config/ListItemEntity.h"
#include "config/SongListEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "pass/PassTicketLayer.h"
#include "pass/PassTicketLinks.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "services/AnalyticsUtil.h"
#include "setup/UnlockRules.h"
#include "util/AtlasUtil.h"
#include "util/RandomUtil.h"

namespace bw {

namespace {

using Tab = Consts::CurShopShowTab;

// Chest codes up to this are item categories, above it item-table indexes.
constexpr int kCategoryCodes = 10;
// Coins paid when the drawn category has nothing locked left.
constexpr int kChestFallbackGold = 500;
// Two cars are kept out of chests: they are the pass's own top rewards.
bool chestMayGiveCar(int id) { return id != 20 && id != 21; }

std::shared_ptr<const Sprite> spriteOf(const AtlasUtil::AtlasPtr& atlas, const std::string& name) {
    return atlas ? atlas->getSprite(name) : nullptr;
}

// An item with no profile record counts as not locked, so a chest does not draw it. Paint ends in
// the default branch and is not locked either.
bool isLocked(MaterialItems kind, int id) {
    switch (kind) {
        case MaterialItems::Car: {
            const LocalCarData* d = GameData::getLocalCarData(id);
            return d && d->isUnlock == 0;
        }
        case MaterialItems::Sticker: {
            const LocalStickerData* d = GameData::getLocalStickerData(id);
            return d && d->isUnlock == 0;
        }
        case MaterialItems::Wheel: {
            const LocalWheelData* d = GameData::getLocalWheelData(id);
            return d && d->isUnlock == 0;
        }
        case MaterialItems::Song: {
            const LocalSongData* d = GameData::getLocalSongData(id);
            return d && d->isUnlock == 0;
        }
        default: return false;
    }
}

// Marks an item owned and saved; a song also updates the home screen's list.
void unlockItem(MaterialItems kind, int id) {
    switch (kind) {
        case MaterialItems::Car: UnlockRules::unlock(Tab::Car, id); break;
        case MaterialItems::Sticker: UnlockRules::unlock(Tab::Sticker, id); break;
        case MaterialItems::Wheel: UnlockRules::unlock(Tab::Wheel, id); break;
        case MaterialItems::Paint: UnlockRules::unlock(Tab::Paint, id); break;
        case MaterialItems::Song: {
            const LocalSongData* d = GameData::getLocalSongData(id);
            // A song may lack a profile record. If the song table knows it, a fresh record is
            // made; an id unknown to both is left alone.
            if (!d && !SongListEntity::getInstance().getDataBySongId(id)) return;
            // The profile hands out a const record, so a copy is changed and written back.
            LocalSongData copy = d ? *d : LocalSongData(id);
            copy.isUnlock = 1;
            GameData::changeLocalSongData(copy);
            // Comes after the save, so the home screen does not refresh from the old state.
            PassTicketLinks::songUnlocked(id);
            break;
        }
        default: break;
    }
}

// The ids of one category a chest may still give.
std::vector<int> lockedCandidates(MaterialItems kind) {
    std::vector<int> ids;
    auto consider = [&](int id) {
        if (isLocked(kind, id)) ids.push_back(id);
    };
    switch (kind) {
        case MaterialItems::Car:
            for (const CarData& c : CarEntity::getInstance().dataList)
                if (chestMayGiveCar(c.id)) consider(c.id);
            break;
        case MaterialItems::Sticker:
            for (const StickerData& s : StickerEntity::getInstance().dataList) consider(s.id);
            break;
        case MaterialItems::Wheel:
            for (const WheelData& w : WheelEntity::getInstance().dataList) consider(w.id);
            break;
        case MaterialItems::Song:
            for (const SongListData& s : SongListEntity::getInstance().dataList) consider(s.song_id);
            break;
        default: break;
    }
    return ids;
}

// True only when the whole text is a number of zero or more: "500" passes, while an empty text,
// "500x" and "-5" fail.
bool parseAmount(const std::string& text, int& out) {
    const char* b = text.data();
    auto r = std::from_chars(b, b + text.size(), out);
    return r.ec == std::errc() && r.ptr == b + text.size() && out >= 0;
}

}  // namespace

std::string PassTicketLayer::materialName(int type) {
    switch (static_cast<MaterialItems>(type)) {
        case MaterialItems::Car: return "Car";
        case MaterialItems::Sticker: return "Sticker";
        case MaterialItems::Wheel: return "Wheel";
        case MaterialItems::Paint: return "Paint";
        case MaterialItems::Song: return "Song";
        case MaterialItems::Chest: return "Chest";
        case MaterialItems::Gold: return "Gold";
    }
    // Reached by a table value outside the enum, which the cast lets through.
    return "Unknown";
}

// isGet matters for chests only: chest 2 shows "box_2_1" before it is claimed and "box_2_2" after.
std::shared_ptr<const Sprite> PassTicketLayer::getIcon(int rewardIndex, bool isGet) {
    const ListItemData* item = ListItemEntity::getInstance().getDataByIndex(rewardIndex);
    if (!item) return nullptr;
    const std::string id = std::to_string(item->itemid);
    switch (static_cast<MaterialItems>(item->type)) {
        case MaterialItems::Car: return CarEntity::getInstance().getCarIcon(item->itemid);
        case MaterialItems::Sticker: return spriteOf(AtlasUtil::getAtlas_shop(), "sticker" + id);
        case MaterialItems::Wheel: return spriteOf(AtlasUtil::getAtlas_shop(), "wheel" + id);
        case MaterialItems::Paint: return nullptr;
        case MaterialItems::Song: {
            // A song's sprite name comes from the song table, not from its id.
            const SongListData* song = SongListEntity::getInstance().getDataBySongId(item->itemid);
            return song ? spriteOf(AtlasUtil::getAtlas_songicon(), song->song_icon) : nullptr;
        }
        case MaterialItems::Chest:
            return spriteOf(AtlasUtil::getAtlas_passTicket(), "box_" + id + "_" + (isGet ? "2" : "1"));
        case MaterialItems::Gold: return spriteOf(AtlasUtil::getAtlas_passTicket(), "gold_" + id);
    }
    Log::error("未知类型：" + std::to_string(item->type));
    return nullptr;
}

// Also the way a chest pays a fixed item: getBoxReward() calls back here with an item-table index,
// and a chest item leads to getBoxReward() again. The name returned goes into the chest's event.
std::string PassTicketLayer::getReward(int rewardIndex) {
    const ListItemData* item = ListItemEntity::getInstance().getDataByIndex(rewardIndex);
    if (!item) {
        Log::error("PassTicketLayer.getReward: no reward " + std::to_string(rewardIndex));
        return "Unknown";
    }
    MaterialItems kind = static_cast<MaterialItems>(item->type);
    switch (kind) {
        case MaterialItems::Car:
        case MaterialItems::Sticker:
        case MaterialItems::Wheel:
        case MaterialItems::Paint:
        case MaterialItems::Song:
            // The item is saved as owned before the pop-up shows it.
            unlockItem(kind, item->itemid);
            PassTicketLinks::showReward(kind, item->itemid, 0);
            break;
        case MaterialItems::Chest: getBoxReward(item->itemid); break;
        case MaterialItems::Gold: {
            int amount = 0;
            // Gold keeps its amount as text in the item's description; itemid picks the picture.
            if (!parseAmount(item->descrip, amount))
                Log::error("PassTicketLayer.getReward: coin amount '" + item->descrip + "' of reward " +
                           std::to_string(rewardIndex));
            GameData::changeGold(amount, "passTicket");
            PassTicketLinks::showReward(kind, item->itemid, amount);
            break;
        }
        default: Log::error("未知类型：" + std::to_string(item->type)); return "Unknown";
    }
    return materialName(item->type);
}

// Sends "chest_click" on entry and one "chest_receive" on each way out, so the two events stay
// paired. A chest won from a chest sends a pair of its own.
void PassTicketLayer::getBoxReward(int boxType) {
    AnalyticsUtil::LogEventWithParam("chest_click", {{"type", std::to_string(boxType)}});
    if (boxType < 1 || boxType > 4) {
        // The table's draw would silently reuse the previous chest's odds.
        Log::error("PassTicketLayer.getBoxReward: no chest of kind " + std::to_string(boxType));
        AnalyticsUtil::LogEventWithParam("chest_receive", {{"reward_type", "Unknown"}});
        return;
    }
    int r = ChestEntity::getInstance().getRandomItem(boxType);
    // The draw has two meanings. A result of 25 is item-table index 25 and is granted as it
    // stands; a result of 10 or less is a category, from which a random locked item is picked
    // below.
    if (r > kCategoryCodes) {
        std::string name = getReward(r);
        AnalyticsUtil::LogEventWithParam("chest_receive", {{"reward_type", name}});
        return;
    }
    MaterialItems kind = static_cast<MaterialItems>(r);
    // Only these four categories have a list to pick from; other codes are reported as "Unknown"
    // and grant nothing.
    if (kind != MaterialItems::Car && kind != MaterialItems::Sticker && kind != MaterialItems::Wheel &&
        kind != MaterialItems::Song) {
        AnalyticsUtil::LogEventWithParam("chest_receive", {{"reward_type", "Unknown"}});
        return;
    }
    std::vector<int> ids = lockedCandidates(kind);
    // Zero stands for no candidate. With three candidates the index is drawn between 0 and 2.
    int pick = ids.empty() ? 0
                           : ids[static_cast<size_t>(RandomUtil::getRandom(0, static_cast<int>(ids.size()) - 1, 0))];
    // An item is granted only if it is still locked at this point, so an owned one is not handed
    // out twice.
    if (pick != 0 && isLocked(kind, pick)) {
        unlockItem(kind, pick);
        PassTicketLinks::showReward(kind, pick, 0);
    } else {
        // Nothing of that kind is left to win: the chest pays coins instead.
        GameData::changeGold(kChestFallbackGold, "passTicket");
        PassTicketLinks::showReward(MaterialItems::Gold, 3, kChestFallbackGold);
    }
    // Names the drawn category, also when coins were paid in its place.
    AnalyticsUtil::LogEventWithParam("chest_receive", {{"reward_type", materialName(r)}});
}

}  // namespace bw
