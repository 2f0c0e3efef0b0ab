// What a run of the player's own music earns. Its beat map is made on the
// player's machine from any file, so anything measured against other players
// or paid for progress could be farmed with a file made for the purpose:
// such a run pays its coins like any run, but no battle-pass experience, and
// nothing of it reaches the leaderboard (which ranks that experience) or a ghost.
#pragma once

namespace bw {

class OwnSongRules {
public:
    // Song ids of the player's own songs; no catalogue song uses them.
    static constexpr int kFirstId = 90000000;
    static constexpr int kLastId = 90999999;

    static bool isOwnSong(int songId) { return songId >= kFirstId && songId <= kLastId; }
    static bool paysCoins(int songId) { return true; }
    static bool paysPassExperience(int songId) { return !isOwnSong(songId); }
    static bool reachesLeaderboard(int songId) { return !isOwnSong(songId); }
    static bool recordsGhost(int songId) { return !isOwnSong(songId); }
};

}  // namespace bw
