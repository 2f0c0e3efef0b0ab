// The beat-map element that a trigger carried by the song's road stands for
// (a spiral start, a door, a portal). The road template holds the element's
// fields as the map gave them (Time in milliseconds); when the copy is made
// the element becomes a GameItemScript on the same object, which is where
// the collision rules look for it, and which removes the object a second
// after its time, as it does for spawned elements.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class GameRoadScriptElement : public Component {
public:
    static void describe(Fields<GameRoadScriptElement>& f);

    int Index = 0;
    float Time = 0;  // milliseconds, as in the beat map
    int Type = 0;    // a BlockType value
    float Pos_x = 0;
    float Pos_y = 0;
    std::string Other;

    void awake() override;
};

}  // namespace bw
