// What every contact of the player's car does. It sits on the car's steered
// part next to the car's trigger volume; the engine reports each contact with
// an element or set piece once, and the touched collider's tag says what it
// is: blocks are smashed, coins and stars collected, hazards cost a hit point,
// ramps roll the car, and tunnels, police, the portal and the finish flag
// start their sequences. A collider with any other tag does nothing.
// It also handles the events the car's animations raise (through
// TriggerEventRelay on the animator's node): landing, vibration, end of a roll.
//
// Sources: TriggerEvent.cpp (dispatch, animation events, effects),
// TriggerEventItems.cpp (elements: blocks, coins, stars, hazards, glass),
// TriggerEventRoad.cpp (set pieces of the road: ramps, spiral, tunnels,
// police, portal, finish flag).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/SongEntity.h"
#include "platform/core/Component.h"

namespace bw {

class CarScript;
class Collider;
class GameItemScript;
class GameLayer;

class TriggerEvent : public Component {
public:
    // From the police contact to the start of the looping siren, seconds.
    static constexpr float kPoliceMidDelay = 9.5f;
    // From the finish contact to the clearing of the road's elements, seconds.
    static constexpr float kDelObjDelay = 0.5f;

    void onTriggerEnter(Collider& other) override;
    void onAnimationEvent(const std::string& name, int intArg) override;

    // --- Events of the car's animations ---
    // Landing; `fangxiang` is non-zero for a sideways landing.
    void luodi(int fangxiang);
    void vibrate();
    // The end of a roll or spin: double taps are allowed again.
    void fangunLuoDi();

    // --- Delayed calls ---
    // The police chase's siren turns into its loop.
    void onInvokePoliceMid();
    // After the finish, every element left on the road goes.
    void onInvokeDelObj();

    // Whether contacts with this tag do anything.
    static bool handles(const std::string& tag);
    // The LuoXuanRoad element a spiral start stands for: the element the
    // road's trigger carries (its GameItemScript); null when it carries none,
    // or one of another kind.
    static std::shared_ptr<SongData> spiralElement(const Collider& trigger);

private:
    using Handler = void (TriggerEvent::*)(Collider&);
    static const std::map<std::string, Handler>& handlers();

    // Elements (TriggerEventItems.cpp).
    void onBlock(Collider& c);
    void onBlockMove(Collider& c);
    void onOpenDoor(Collider& c);
    void onDaBaiChui(Collider& c);
    void onShiZiJia(Collider& c);
    void onCoin(Collider& c);
    void onStar(Collider& c);
    void onPingZhang(Collider& c);
    void onLaserOrDiCi(Collider& c);
    // Set pieces (TriggerEventRoad.cpp).
    void onJump(Collider& c);
    void onLuoXuanStart(Collider& c);
    void onSuiDaoStart(Collider& c);
    void onSuiDaoEnd(Collider& c);
    void onSuiDaoEffect(Collider& c);
    void onPolice(Collider& c);
    void onPortal(Collider& c);
    void onEndFlag(Collider& c);

    // The car this component belongs to, and the run.
    CarScript* car() const;
    GameLayer* run() const;
    // The smash effect from the pool at the collider, 2 units along its forward axis, switched off after `seconds`.
    void smashEffect(const Collider& c, float seconds);
    // The same, 2 units along the world z axis from the collider.
    void smashEffectAhead(const Collider& c, float seconds);
    // A copy of the effect template under the car at the collider, 2 units along its forward axis,
    // destroyed after `seconds`.
    void burst(const std::string& resPath, const Collider& c, float seconds);
    // Runs fn after `seconds` in the run's timer group (dropped when the run ends).
    void later(float seconds, std::function<void()> fn);
};

}  // namespace bw
