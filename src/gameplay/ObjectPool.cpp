#include "gameplay/ObjectPool.h"

#include <memory>

#include "frame/Game.h"
#include "frame/ToastScript.h"
#include "gameplay/GameLayer.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

struct PoolHolder {
    std::unique_ptr<ObjectPool> pool;
};

// The first member that is still there and switched off; members destroyed
// with their parent (the finish clears the block holder) are dropped.
GameObject* takeFree(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r || r->isDestroyed(); });
    for (auto& r : list) {
        if (!r->activeSelf()) {
            r->setActive(true);
            return r.get();
        }
    }
    return nullptr;
}

}  // namespace

ObjectPool& ObjectPool::getInstance() {
    auto& holder = gameState<PoolHolder>();
    if (!holder.pool) holder.pool = std::make_unique<ObjectPool>();
    return *holder.pool;
}

ObjectPool* ObjectPool::existing() {
    Game* g = Game::currentOrNull();
    return g ? g->state<PoolHolder>().pool.get() : nullptr;
}

GameObject* ObjectPool::getGameItem(BlockType type) {
    GameLayer* gl = gameLayer.get();
    if (!gl) {
        ToastScript::show("ObjectPool.gameLayer == null");
        return nullptr;
    }
    if (type != BlockType::Standard) return nullptr;
    while (!freeStandard_.empty()) {
        Ref<GameObject> ref = freeStandard_.begin()->second;
        freeStandard_.erase(freeStandard_.begin());
        GameObject* free = ref.get();
        if (!free || free->isDestroyed() || free->activeSelf()) continue;
        free->setActive(true);
        return free;
    }
    GameObject* block = instantiate(gl->demo_block, gl->block_array.get());
    if (!block) return nullptr;
    // Members destroyed with their parent are dropped now and then, not searched for on every call.
    if (list_standard.size() >= 2 * prunedAt_ + 64) {
        std::erase_if(list_standard, [](const Ref<GameObject>& r) { return !r || r->isDestroyed(); });
        std::erase_if(standardSerial_, [](const auto& entry) {
            const Ref<GameObject>& r = entry.second.second;
            return !r || r->isDestroyed();
        });
        prunedAt_ = list_standard.size();
    }
    list_standard.push_back(block);
    standardSerial_[block] = {nextSerial_++, Ref<GameObject>(block)};
    if (GameData::getSetData<int>(SetData::graphic) == 1)
        if (GameObject* eff = block->find("demo_block/demo_block_eff")) GameObject::destroy(eff);
    return block;
}

void ObjectPool::giveBack(GameObject* block) {
    auto it = block ? standardSerial_.find(block) : standardSerial_.end();
    // The object at that address may be another one since: only a live member counts.
    if (it == standardSerial_.end() || it->second.second.get() != block) return;
    freeStandard_[it->second.first] = it->second.second;
}

GameObject* ObjectPool::getBoomEffect() {
    if (GameObject* free = takeFree(list_boom_effect)) return free;
    GameLayer* gl = gameLayer.get();
    // Under the car, so it goes with the run; without a car, under the level itself.
    GameObject* parent = gl ? (gl->obj_car ? gl->obj_car.get() : gl->gameObject()) : nullptr;
    if (!parent) {
        Log::error("ObjectPool.getBoomEffect: no level to hold the effect");
        return nullptr;
    }
    GameObject* effect = instantiate("Prefabs/Effects/BC_EF_boom", parent);
    if (effect) list_boom_effect.push_back(effect);
    return effect;
}

void ObjectPool::clear() {
    list_standard.clear();
    standardSerial_.clear();
    freeStandard_.clear();
    list_line.clear();
    list_boom_effect.clear();
    // Last: this drops the pool itself.
    gameState<PoolHolder>().pool.reset();
}

}  // namespace bw
