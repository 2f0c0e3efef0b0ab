/*
 * Adds a fixed step per frame regardless of frame time: 30 units a second at 60 frames.
 */
#include "gameplay/SuiDaoScript.h"

#include "platform/core/GameObject.h"

namespace bw {

void SuiDaoScript::update(float) {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, p.z + kStep});
}

}  // namespace bw
