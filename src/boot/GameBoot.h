// The one place that knows every part of the game: it registers every
// component type, binds each seam to the part that implements it, sets up
// the command-line runs and builds the scene.
#pragma once
#include "frame/Game.h"

namespace bw {

// Registers the component types and binds the seams of `game`; once a game.
void composeGame(Game& game);
// composeGame, then the autopilot and the command-line runs, then the single
// scene (canvases, services, start-up screen). False when it cannot be built.
bool bootGame(Game& game);
// What the process should exit with once `game` has stopped: 0, or the status of
// a command-line run that could not be carried out (see RunLauncher, StallWatch).
int commandLineExitStatus(Game& game);

}  // namespace bw
