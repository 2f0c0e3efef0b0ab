/*
 * Holds the ghost paths and the isPassTicketSong flag in TempState, reached through gameState;
 * nothing here is written to the store.
 */
#include "profile/GameTempData.h"

#include "frame/Game.h"

namespace bw {
namespace {

struct TempState {
    std::vector<GhostPathData> ghostPathDataList;
    bool isPassTicketSong = false;
};

TempState& state() { return gameState<TempState>(); }

}  // namespace

std::vector<GhostPathData>& GameTempData::ghostPathDataList() { return state().ghostPathDataList; }
bool GameTempData::isPassTicketSong() { return state().isPassTicketSong; }
void GameTempData::setIsPassTicketSong(bool on) { state().isPassTicketSong = on; }
// Empties the paths only; isPassTicketSong keeps its value.
void GameTempData::clear() { state().ghostPathDataList.clear(); }

}  // namespace bw
