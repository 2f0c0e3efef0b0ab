// Registers every component type the game's templates may name.
#pragma once

namespace bw {
void registerGameComponents();
}
