// The home screen's stored flags and counters. A stored value the game could
// never have written (a flag other than 0 or 1, a negative count, a song that
// is not in the catalogue) is read as absent, with a log line, so a damaged
// profile never takes the home screen down.
#pragma once
#include <string>

namespace bw {

class HomeKeys {
public:
    // "isClickBP_" + today: the pass tab was opened today.
    static std::string clickBPKey();
    // "adPage_" + today: home interstitials counted today.
    static std::string adPageKey();

    // A 0/1 flag; anything else reads as `absent`. The pass's reward flags are
    // the exception: they follow PassRewardFlags (a damaged one reads as claimed, 1).
    static int readFlag(const std::string& key, int absent = 0);
    // A count of 0 or more; a negative value reads as `absent`.
    static int readCount(const std::string& key, int absent = 0);
    // "tryListenSong": the song last previewed, when it is in the catalogue; else the default.
    static int readTryListenSong();
    // The car in use, when it is in the catalogue; else the catalogue's first car.
    static int readUsingCar();
};

}  // namespace bw
