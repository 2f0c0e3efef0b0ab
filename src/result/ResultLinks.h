// The settlement's calls into the screens around it: the home screen, the
// battle pass, the pop-ups it chains and the attribution service. Each call
// works out at build time whether its partner (and the member it needs) is
// part of the game; without it the call logs a warning and falls back to
// doing nothing, so the settlement works on its own.
#pragma once
#include <string>

#include "frame/LayerManager.h"
#include "profile/Consts.h"

namespace bw {

class GameObject;
struct SongListData;

struct ResultLinks {
    // --- Home screen ---
    static void homeResumeShow(Consts::LayerChildPanel panel);
    static void homeShowTabSongType(int type);
    static void homeOnClickPassTicket();
    // Starts song `id` from the settlement; false when there is no home screen.
    static bool homeEnterGame(int id, int isReplay);
    static void homeOnClickTryListen(int songId);
    // Fills a copy of the song item as the home list does.
    static void homeSetSongItem(GameObject* item, const SongListData& data, GameObject* source);
    static void homeRefreshSongItem(int songId);
    static void homeSetCar(int carId);
    // The id of the home screen's recommended song, or 0.
    static int homeRecommendSongId();

    // --- Battle pass ---
    // The current level from the stored experience.
    static int passCurLevel();
    // The experience that reaches the level after `level`; 0 when unknown.
    static int passNeedExp(int level);
    // 1 or 2 when `songId` is today's first or second pass song of the open
    // pass panel, else 0.
    static int passSongSlot(int songId);

    // --- Pop-ups ---
    // Each opens its pop-up and answers its object, or null when it cannot be opened.
    static GameObject* openRewardLayer(Consts::CurShopShowTab tab, int id, RewardSource source);
    static bool rewardLayerOpen();
    static GameObject* openRecommendUnlock(int type, int id);
    static GameObject* openGetWealth(int type);
    static GameObject* openReview();
    static GameObject* openBPReward();

    // --- Services ---
    // Sends the attribution event of star milestone 10, 20, 30 or 40.
    static void attributionStar(int milestone);
    // The tester's switch that counts every finished run as three stars.
    static bool debugThreeStars();
};

}  // namespace bw
