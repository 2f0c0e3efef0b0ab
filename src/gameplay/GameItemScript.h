// One spawned element on the road: placed at its time, its own motion set up
// by kind (sliding blocks, swinging hammers, turning crosses), a block that
// went past unhit recorded for the miss check, and the object removed (or
// handed back to the pool) one second after its time.
#pragma once
#include <string>

#include "gameplay/GameItemData.h"
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"

namespace bw {

class GameItemScript : public Component {
public:
    GameItemData gameItemData;  // none: the component is idle
    Tween tween_dabaichui;      // the hammer's running swing
    float time = 0;             // the element's Time, without calibration
    Ref<GameObject> arrow;      // hint arrow for new players
    bool isMiss = false;

    // Places the element on the road at its time and sets it up by kind.
    void init(const GameItemData& _gameItemData);
    // (Re)starts a hammer's swing so that it is in its start pose when the car arrives.
    void dabaichuiRotate();
    // Blocks go back to the pool (sliding blocks just switch off); anything else is destroyed.
    void destroy();

    // Whether the element's "Other" suits its kind; `why` says what is wrong.
    static bool checkOther(const GameItemData& item, std::string* why);
    // "Other" read as a finite number (surrounding blanks allowed); false when it is not one.
    static bool readNumber(const std::string& text, float& out);

    void update(float dt) override;

private:
    GameObject* firstChild() const;
    void setUpByKind();
    void enableCollider(GameObject* obj);
    void placeHintArrow();
};

}  // namespace bw
