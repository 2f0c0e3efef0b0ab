/*
 * Multiplies scene colours by the song's factors. Start tints the fog and sun once, then the road
 * and sky; each update looks at the road and sky again and tints only what has changed since. The
 * remembered results are what keep a tint from being applied to its own output.
 */
#include "gameplay/SceneTint.h"

#include <algorithm>

#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace bw {

void SceneTint::describe(Fields<SceneTint>& f) { f.add("tint", &SceneTint::tint).add("light", &SceneTint::light); }

Color SceneTint::times(Color c, Color by) {
    return {std::min(c.r * by.r, 1.0f), std::min(c.g * by.g, 1.0f), std::min(c.b * by.b, 1.0f), c.a};
}

// The order pairs the live, base and made skies by index, and the pointers write straight into the
// look passed in.
std::array<Color*, 8> SceneTint::coloursOf(SkyLook& look) {
    return {&look.top,      &look.middle,     &look.horizon,     &look.ground,
            &look.sunColor, &look.ridgeColor, &look.ridgeColor2, &look.starColor};
}

void SceneTint::start() {
    road_ = Ref<MeshRenderer>(gameObject()->getComponent<MeshRenderer>());
    tintFogAndSun();
    retintRoadAndSky();
}

void SceneTint::update(float) { retintRoadAndSky(); }

// The fog and the sun stay through every colour scheme: tinted once.
void SceneTint::tintFogAndSun() {
    GameLayer* run = GameLayer::s_instance();
    if (!run) return;
    GameObject* scene = run->obj_scene.get();
    GameObject* skyNode = scene ? scene->find("SkyFog") : nullptr;
    GameObject* cameraNode = run->mainCamera.get();
    for (Camera* cam : {skyNode ? skyNode->getComponent<Camera>() : nullptr,
                        cameraNode ? cameraNode->getComponentInChildren<Camera>(true) : nullptr}) {
        if (!cam) continue;
        cam->clearColor = times(cam->clearColor, tint);
        cam->fogColor = times(cam->fogColor, tint);
    }
    if (Light* sun = scene ? scene->getComponentInChildren<Light>(true) : nullptr)
        sun->color = times(sun->color, light);
}

void SceneTint::retintRoadAndSky() {
    // Without the comparison the factor would pile up each frame: 0.8 at tint 0.5 would go to 0.4,
    // then 0.2.
    if (MeshRenderer* road = road_.get(); road && (!roadTinted_ || !(road->color == roadMade_))) {
        road->color = times(road->color, tint);
        roadMade_ = road->color;
        roadTinted_ = true;
    }
    SkyBackdrop* sky = SkyBackdrop::sceneSky();
    if (!sky || (skyTinted_ && sky->look == skyMade_)) return;
    auto now = coloursOf(sky->look), base = coloursOf(skyBase_), made = coloursOf(skyMade_);
    for (size_t i = 0; i < now.size(); ++i) {
        // With tint 0.5, a base of 0.8 was made 0.4. If it still reads 0.4 the base stays 0.8 and
        // gives 0.4 again; if a scheme set it to 0.6, that becomes the base and gives 0.3.
        if (!skyTinted_ || !(*now[i] == *made[i])) *base[i] = *now[i];
        *now[i] = times(*base[i], tint);
    }
    skyMade_ = sky->look;
    skyTinted_ = true;
}

}  // namespace bw
