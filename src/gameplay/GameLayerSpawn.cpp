// GameLayer: spawning the elements that are due.
#include <exception>

#include "frame/ToastScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {
namespace {

bool lowGraphics() { return GameData::getSetData<int>(SetData::graphic) == 1; }

}  // namespace

// Spawns from the front of restItem and stops at the first element not yet due, so the list must
// be in time order. With a lead of 3 s and the clock at 10, everything up to time 13 is built in
// this call.
void GameLayer::checkAddBlock() {
    // A negative value means the lead is not chosen yet. Once set it stays, so a later change of
    // the graphics setting has no effect until it is made negative again.
    if (tiqianAddTime < 0) tiqianAddTime = lowGraphics() ? 1.5f : 3.0f;
    const float now = passTime;
    while (!restItem.empty() && restItem.front().time - now <= tiqianAddTime) {
        GameItemData item = restItem.front();
        // A std::exception from one element is logged and costs only that element; the rest of the
        // queue still spawns.
        try {
            if (GameObject* obj = buildElement(item)) {
                // An object may already carry the script, as one from the pool can; it is then
                // reused and switched on again rather than given a second one.
                auto* script = obj->getComponent<GameItemScript>();
                if (!script) script = obj->addComponent<GameItemScript>();
                script->setEnabled(true);
                script->init(item);
            }
        } catch (const std::exception& e) {
            Log::error(std::string("GameLayer.checkAddBlock: ") + e.what());
            Log::error("Index = " + std::to_string(item.index()));
        }
        // Runs for built, refused and failed elements alike. Without it the loop would meet the
        // same front element forever.
        restItem.pop_front();
    }
}

GameObject* GameLayer::copyUnderBlocks(const std::string& resPath) { return instantiate(resPath, block_array.get()); }

// A null result means there is nothing to set up, and checkAddBlock just moves on. It covers data
// that checkOther refuses, a jump with an unusable Other, and types that need no object of their
// own.
GameObject* GameLayer::buildElement(const GameItemData& item) {
    std::string why;
    if (!GameItemScript::checkOther(item, &why)) {
        Log::error("GameLayer.checkAddBlock: " + blockTypeName(item.blockType) + " " + why);
        Log::error("Index = " + std::to_string(item.index()));
        return nullptr;
    }
    switch (item.blockType) {
        // The one type taken from the pool; the others that need an object are instantiated under
        // block_array.
        case BlockType::Standard: return ObjectPool::getInstance().getGameItem(BlockType::Standard);
        case BlockType::Move: {
            GameObject* obj = copyUnderBlocks(demo_move);
            // On low graphics the effect is removed from this copy for good, while the jump blocks
            // below only hide their extra part.
            if (obj && lowGraphics())
                if (GameObject* eff = obj->find("demo_move/demo_block_eff")) GameObject::destroy(eff);
            return obj;
        }
        case BlockType::Jump: {
            const std::string& side = item.songData->Other;
            // Other picks the template by exact match on L, M or R. Anything else, an empty string
            // included, shows a toast with the element's index and spawns nothing.
            const std::string* tpl = side == "L"   ? &demo_jump_L
                                     : side == "M" ? &demo_jump_M
                                     : side == "R" ? &demo_jump_R
                                                   : nullptr;
            if (!tpl) {
                ToastScript::show("当前是跳跃块" + std::to_string(item.index()) + "  Other配置出错");
                return nullptr;
            }
            GameObject* obj = copyUnderBlocks(*tpl);
            // An unknown side has already returned, so the last branch can only be R.
            const char* detail = side == "L" ? "Jump_L2" : side == "M" ? "Jump_M_2" : "Jump_R_2";
            if (obj && lowGraphics())
                if (GameObject* extra = obj->find(detail)) extra->setActive(false);
            return obj;
        }
        case BlockType::DaBaiChui: return copyUnderBlocks("Prefabs/JiGuan/jiguan1");
        case BlockType::ShiZiJia: return copyUnderBlocks("Prefabs/JiGuan/jiguan2");
        case BlockType::Coin: return copyUnderBlocks("Prefabs/JiGuan/Coin");
        case BlockType::DiCi: return copyUnderBlocks("Prefabs/JiGuan/jiguan3");
        case BlockType::PingZhang: return copyUnderBlocks("Prefabs/JiGuan/pingzhang");
        case BlockType::Star: return copyUnderBlocks("Prefabs/JiGuan/Star");
        // Served by the road's own triggers and set pieces, or by cue handlers.
        case BlockType::GongDoor:
        case BlockType::LuoXuanLine:
        case BlockType::NiaoJu:
        case BlockType::Tube:
        case BlockType::RoadLine:
        case BlockType::Police:
        case BlockType::Curve:
        case BlockType::Portal:
        // Returns null without logging, unlike the default branch, because these types are
        // expected in a song.
        case BlockType::Laser: return nullptr;
        default: Log::error("未知元素类型：" + blockTypeName(item.blockType)); return nullptr;
    }
}

}  // namespace bw
