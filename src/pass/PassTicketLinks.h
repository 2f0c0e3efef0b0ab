// The battle pass's calls into the screens around it: the home screen (runs,
// the red dot, the song list after a song is won) and the reward pop-up.
#pragma once
#include "profile/Consts.h"

namespace bw {

struct PassTicketLinks {
    static void playSound_btn();
    // Starts a run of `songId` from the pass (counted as a pass song).
    static void enterGame(int songId);
    // The home screen re-checks the pass tab's red dot.
    static void checkRedPoint();
    // The home screen's song list and recommendation follow a song won from the pass.
    static void songUnlocked(int songId);
    // Shows the reward just granted.
    static void showReward(MaterialItems kind, int id, int count);
};

}  // namespace bw
