/*
 * Gives an object placed in the road the same item data as a spawned element, built from its
 * template fields when it awakes. describe binds those fields by name, and they must be filled
 * before awake copies them.
 */
#include "gameplay/GameRoadScriptElement.h"

#include <memory>

#include "gameplay/GameItemScript.h"
#include "platform/core/GameObject.h"

namespace bw {

void GameRoadScriptElement::describe(Fields<GameRoadScriptElement>& f) {
    f.add("Index", &GameRoadScriptElement::Index)
        .add("Time", &GameRoadScriptElement::Time)
        .add("Type", &GameRoadScriptElement::Type)
        .add("Pos_x", &GameRoadScriptElement::Pos_x)
        .add("Pos_y", &GameRoadScriptElement::Pos_y)
        .add("Other", &GameRoadScriptElement::Other);
}

void GameRoadScriptElement::awake() {
    auto data = std::make_shared<SongData>();
    data->Index = Index;
    // The template counts milliseconds and the item seconds: 12500 becomes 12.5.
    data->Time = Time / 1000.0f;
    data->Type = Type;
    data->Pos_x = Pos_x;
    data->Pos_y = Pos_y;
    data->Other = Other;
    GameItemScript* item = gameObject()->getComponent<GameItemScript>();
    if (!item) item = gameObject()->addComponent<GameItemScript>();
    // The road does not move with the player's calibration: the element keeps the map's own time.
    item->gameItemData = GameItemData{data, static_cast<BlockType>(Type), data->Time};
    item->time = data->Time;
}

}  // namespace bw
