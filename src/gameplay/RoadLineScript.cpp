/*
 * Compares the car's world z with its own on each update and deactivates its object past the
 * limit, without ever reactivating it.
 */
#include "gameplay/RoadLineScript.h"

#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"

namespace bw {

void RoadLineScript::update(float) {
    GameLayer* gl = GameLayer::s_instance();
    GameObject* car = gl ? gl->obj_car.get() : nullptr;
    if (!car) return;
    if (car->transform().position().z - transform().position().z > kKeepBehind) gameObject()->setActive(false);
}

}  // namespace bw
