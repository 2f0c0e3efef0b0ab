// Templates preloaded for a run and the pools of short-lived run objects:
// standard blocks and the smash effect are reused instead of made and
// destroyed. The boot also parks the home screen's template here.
#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gameplay/BlockType.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"

namespace bw {

class GameLayer;

class ObjectPool {
public:
    // The pool, made on first use (and again after clear()).
    static ObjectPool& getInstance();
    // The pool when one exists, without making one.
    static ObjectPool* existing();

    // The level of the run, set when it is created.
    Ref<GameLayer> gameLayer;

    // Template slots (the run's six, and four the run does not use).
    TemplatePtr gameLayer_template;
    TemplatePtr gameUILayer_template;
    TemplatePtr scene_template;
    TemplatePtr airPlane_template;
    TemplatePtr laser1_template;
    TemplatePtr laser2_template;
    TemplatePtr mainLayer_template;
    TemplatePtr rewardLayer_template;
    TemplatePtr hero_template;
    TemplatePtr arch_template;

    std::vector<Ref<GameObject>> list_standard;     // every standard block made, active or not
    std::vector<Ref<GameObject>> list_boom_effect;  // every smash effect made
    std::vector<Ref<GameObject>> list_line;         // reserved

    // A standard block (a free one of the pool, else a new copy under the
    // level's block holder), activated; null for any other kind, and null
    // with a toast when no level is set.
    GameObject* getGameItem(BlockType type);
    // A standard block of the pool was switched off and may be handed out again.
    void giveBack(GameObject* block);
    // A smash effect (a free one, else a new copy under the car), activated; null when it cannot be made.
    GameObject* getBoomEffect();
    // Empties the lists and drops the pool, so the next getInstance() starts empty.
    void clear();

private:
    // Free standard blocks by the order they were made in, so the earliest made
    // goes out first, as a search of the list would find it; a map whose blocks
    // all fall on one moment must not search the whole pool for every block.
    std::unordered_map<const GameObject*, std::pair<uint64_t, Ref<GameObject>>> standardSerial_;
    std::map<uint64_t, Ref<GameObject>> freeStandard_;
    uint64_t nextSerial_ = 0;
    size_t prunedAt_ = 0;  // list_standard's size when its destroyed members were last dropped
};

}  // namespace bw
