// Values that live until the game is closed and are never stored.
#pragma once
#include <vector>

#include "profile/GhostPathData.h"

namespace bw {

class GameTempData {
public:
    // The samples of the current run's line.
    static std::vector<GhostPathData>& ghostPathDataList();
    // Whether the current run was started from a battle-pass song slot.
    static bool isPassTicketSong();
    static void setIsPassTicketSong(bool on);
    // Empties the ghost samples.
    static void clear();
};

}  // namespace bw
