/*
 * Does the settlement's arithmetic and choices from the arguments alone, keeping no state between
 * calls. Coin and bonus amounts pass through clampToInt, so extreme or non-finite products become
 * a valid int.
 */
#include "rules/ResultRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bw {

namespace {

int clampToInt(double v) {
    // The limits are checked before the cast, because converting a double outside the int range is
    // undefined behaviour.
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);  // truncates toward zero
}

}  // namespace

// The product is taken in float, as the wheel's own coin display does, so the
// two screens never disagree by a coin.
int ResultRules::truncBonus(float rate, int amount) {
    // A rate of 0.25 on 130 gives 32.5, which is cut to 32.
    return clampToInt(static_cast<double>(rate * static_cast<float>(amount)));
}

std::string ResultRules::scoreLine(int score, int wheelBonus) {
    std::string line = "Score:" + std::to_string(score);
    if (wheelBonus >= 1) line += "(+" + std::to_string(wheelBonus) + ")";
    return line;
}

std::string ResultRules::goldLine(float beishu, int gold, int stickerBonus) {
    std::string line = "+" + std::to_string(truncBonus(beishu, gold));
    if (stickerBonus >= 1) line += "(+" + std::to_string(truncBonus(beishu, stickerBonus)) + ")";
    return line;
}

int ResultRules::goldPaid(float beishu, int gold, int stickerBonus) {
    // A bonus below one coin is neither shown nor paid.
    int bonus = stickerBonus >= 1 ? stickerBonus : 0;
    // Added in 64 bits, so gold plus bonus cannot overflow before the multiplier is applied.
    long long sum = static_cast<long long>(gold) + bonus;
    return clampToInt(static_cast<double>(beishu) * static_cast<double>(sum));
}

int ResultRules::percent(bool isSuccess, float passTime, float songAllTime) {
    if (isSuccess) return 100;
    // The negated tests also catch NaN. Passing 30 of 120 seconds gives 25.
    if (!(songAllTime > 0) || !(passTime > 0)) return 0;
    return std::clamp(clampToInt(static_cast<double>(passTime) / songAllTime * 100.0), 0, 100);
}

int ResultRules::starMilestone(int total) {
    if (total >= 40) return 40;
    if (total >= 30) return 30;
    if (total >= 20) return 20;
    if (total >= 10) return 10;
    return 0;
}

bool ResultRules::interstitialDue(int playCount, int PlayCount, int NuPlayCount) {
    if (PlayCount <= 0 || playCount < NuPlayCount) return false;
    // With PlayCount 3 and NuPlayCount 5, plays 6 and 9 are due, but 3 comes too early.
    return PlayCount == 1 || playCount % PlayCount == 0;
}

int ResultRules::nextUnlockedSong(const std::deque<LocalSongData>& songs, int current) {
    auto at = std::find_if(songs.begin(), songs.end(), [current](const LocalSongData& s) { return s.id == current; });
    // Looks behind the current song first, then from the start of the list, so the search wraps
    // round. It can return `current` itself when no other song is unlocked, and 0 when none is.
    if (at != songs.end())
        for (auto it = std::next(at); it != songs.end(); ++it)
            if (it->isUnlock == 1) return it->id;
    for (const LocalSongData& s : songs)
        if (s.isUnlock == 1) return s.id;
    return 0;
}

bool ResultRules::reviewDue(int star3Count, int shownToday) { return star3Count > 2 && shownToday <= 1; }

float ResultRules::barWidth(int exp, int target, float fullWidth) {
    // Avoids dividing by zero; with no target the bar is full.
    if (target <= 0) return fullWidth;
    double share = static_cast<double>(std::max(exp, 0)) / target;
    return static_cast<float>(std::clamp(share, 0.0, 1.0)) * fullWidth;
}

}  // namespace bw
