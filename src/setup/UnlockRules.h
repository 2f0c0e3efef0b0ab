// The action area under a garage list: for the item last tapped it offers
// nothing (equipped), equip, a coin purchase, an advertisement unlock, and
// marks battle-pass items. One set of rules for the garage shop and the
// pre-game car setup; a screen picks its column, which fixes the owning car of
// paints, stickers and wheels, the paint lock tip, equipping after an unlock
// and the advertisement placement.
//
// Area children: "btn_equiped", "btn_equip", "btn_jinbi" (with "btn_jinbi/Text"),
// "bp", "btn_ad", and for the pre-game column "tip_unlockFirst".
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "profile/Consts.h"

namespace bw {

class Button;
class GameObject;

class UnlockRules : public std::enable_shared_from_this<UnlockRules> {
public:
    using Tab = Consts::CurShopShowTab;
    enum class Column { Shop, PreGame };

    // What the area offers for one item.
    struct Offer {
        bool known = false;           // a catalogue row and a profile record exist
        bool unlockCarFirst = false;  // pre-game paint of a locked car: only the tip shows
        bool owned = false;
        bool equipped = false;
        int price = 0;            // > 0: for sale with coins
        bool battlePass = false;  // also a battle-pass reward
        bool ad = false;          // can be unlocked by one watched video
    };

    // `area` is the screen's action area, `screen` the object that requests videos;
    // `owningCar` answers the car whose record takes paints, stickers and wheels.
    static std::shared_ptr<UnlockRules> make(Column column, GameObject* area, GameObject* screen,
                                             std::function<int()> owningCar);

    // Redraws go through here after a purchase (default: this object's setUnlockType),
    // so a screen can refresh its own marks with it.
    void setRedraw(std::function<void(Tab, int)> redraw) { redraw_ = std::move(redraw); }

    // Draws the area for an item and binds its buttons.
    void setUnlockType(Tab tab, int id);
    // The coin purchase and the advertisement unlock, as their buttons run them.
    void buyWithCoins(Tab tab, int id);
    void unlockWithAd(Tab tab, int id);

    // --- The rules themselves ---
    static Offer offerFor(Tab tab, int id, int owningCarId, Column column);
    // The item's unlock text ("" without a row); kind 0 is a song.
    static std::string unlockTypeOf(int kind, int id);
    static bool isOwned(Tab tab, int id);
    static bool isEquipped(Tab tab, int id, int owningCarId);
    // Puts the item on (cars: the car in use; others: the owning car's record), saved.
    static void equip(Tab tab, int id, int owningCarId);
    // Marks the item owned and saves it.
    static void unlock(Tab tab, int id);
    // Coin-change reason: "pay_car", "pay_paint", "pay_sticker", "pay_wheel".
    static std::string payFrom(Tab tab);
    // Video type: "unlockcar", "unlockcolor", "unlocksticker", "unlocktyre".
    static std::string adFrom(Tab tab);
    // Analytics item id: kind number, "_", item id.
    static std::string itemId(int kind, int id);

    Column column() const { return column_; }
    const std::string& adScene() const { return adScene_; }

private:
    UnlockRules(Column column, GameObject* area, GameObject* screen, std::function<int()> owningCar);
    GameObject* child(const char* name) const;
    Button* button(const char* name) const;
    void show(const char* name, bool on) const;
    void bindClick(const char* name, std::function<void()> fn) const;
    void redraw(Tab tab, int id);
    void afterUnlock(Tab tab, int id);

    Column column_;
    std::string adScene_;
    Ref<GameObject> area_;
    Ref<GameObject> screen_;
    std::function<int()> owningCar_;
    std::function<void(Tab, int)> redraw_;
};

}  // namespace bw
