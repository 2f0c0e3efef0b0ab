/*
 * Builds a bare game whose level component is disabled, so tests write passTime themselves and
 * then step frames. Templates are instantiated under the level node unless a parent is given, and
 * addRoad points obj_road at the new node before adding the road script to it.
 */
#include "RoadFixture.h"

#include "gameplay/RoadComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"

namespace bw::test {

RoadFixture::RoadFixture() {
    // Templates name components by type, so the types must be registered before the first one is
    // made.
    registerRoadComponents();
    tg_ = std::make_unique<TestGame>();
    GameObject* node = GameObject::create("GameLayer");
    GameObject* spare = GameObject::create("trans_null", node);
    GameLayer* gl = node->addComponent<GameLayer>();
    gl->setEnabled(false);
    gl->trans_null = spare;
    level_ = gl;
}

// Ends the game first; members are destroyed in reverse order, which would otherwise release
// level_ before tg_.
RoadFixture::~RoadFixture() { tg_.reset(); }

GameObject* RoadFixture::make(const nlohmann::json& tpl, GameObject* parent) {
    return instantiateJson(tpl, parent ? parent : levelNode(), "road test template");
}

GameRoadScript* RoadFixture::addRoad(const nlohmann::json& tpl) {
    GameObject* road = make(tpl);
    level().obj_road = road;
    return road->addComponent<GameRoadScript>();
}

nlohmann::json RoadFixture::pathRoad(const nlohmann::json& points) {
    return {{"name", "road"}, {"components", {{{"type", "BezierPath"}, {"points", points}}}}};
}

GameItemData RoadFixture::item(BlockType type, float seconds, const std::string& other) {
    auto d = std::make_shared<SongData>();
    d->Time = seconds;
    d->Type = static_cast<int>(type);
    d->Other = other;
    return GameItemData{d, type, seconds};
}

}  // namespace bw::test
