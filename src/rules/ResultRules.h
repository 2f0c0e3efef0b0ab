// The settlement's arithmetic and choices, free of any screen, so that every
// rule of the payout can be checked on its own.
#pragma once
#include <deque>
#include <string>

#include "profile/LocalSongData.h"

namespace bw {

class ResultRules {
public:
    // rate × amount, truncated toward zero and kept inside the int range.
    static int truncBonus(float rate, int amount);
    // "Score:" + score, then "(+" + bonus + ")" when the wheel added at least one point.
    static std::string scoreLine(int score, int wheelBonus);
    // "+" + coins, then "(+" + sticker coins + ")" when the sticker added at least one coin.
    static std::string goldLine(float beishu, int gold, int stickerBonus);
    // What the run pays into the purse: beishu × (gold + sticker bonus), truncated.
    static int goldPaid(float beishu, int gold, int stickerBonus);
    // The share of the song reached, 0..100; a finished song is 100.
    static int percent(bool isSuccess, float passTime, float songAllTime);
    // The highest star milestone reached by `total` (40, 30, 20, 10), or 0.
    static int starMilestone(int total);
    // Whether the settlement of finished run `playCount` shows an interstitial.
    static bool interstitialDue(int playCount, int PlayCount, int NuPlayCount);
    // The first unlocked song after `current` in profile order, else the first
    // unlocked one from the top (maybe `current` itself); 0 when none is unlocked.
    static int nextUnlockedSong(const std::deque<LocalSongData>& songs, int current);
    // Whether a review request is due after `star3Count` three-star runs, with
    // `shownToday` requests already shown today.
    static bool reviewDue(int star3Count, int shownToday);
    // Bar width for `exp` of `target` on a bar of `fullWidth`, 0..fullWidth.
    static float barWidth(int exp, int target, float fullWidth);
};

}  // namespace bw
