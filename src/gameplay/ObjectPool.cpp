#include "gameplay/ObjectPool.h"

#include "frame/Game.h"

namespace bw {

ObjectPool& ObjectPool::getInstance() { return gameState<ObjectPool>(); }

}  // namespace bw
