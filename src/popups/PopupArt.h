// How the reward pop-ups draw an item and bring in their refusal button.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace bw {

class GameObject;
class Image;

class PopupArt {
public:
    // The car's icon at its native size; false (image unchanged) when the car has none.
    static bool setCarIcon(Image* img, int carId);
    // A sprite of the shop atlas ("sticker3", "wheel2") at its native size when `nativeSize`.
    static bool setShopIcon(Image* img, const std::string& name, bool nativeSize);
    // A sprite of the battle-pass atlas ("gold_1") at its native size.
    static bool setPassIcon(Image* img, const std::string& name);
    // The song's cover at its native size.
    static bool setSongIcon(Image* img, int songId);
    // A paint reward is its can: `can` shows the tin and its child "color" the paint,
    // tinted here in the paint's colour. False (nothing changed) for an unknown paint.
    static bool setPaintCan(GameObject* can, int paintId);
    // Shows the button; its text and its first child's image fade from `from`
    // (transparent white unless given) to opaque in 0.5 s.
    static void revealButton(Button* btn, Color from = {1, 1, 1, 0});

    // Makes `handler` of `owner` the button's only click handler; a click after the
    // owner is gone does nothing.
    template <class T>
    static void bindClick(Button* btn, T* owner, void (T::*handler)()) {
        if (!btn) return;
        Ref<T> self(owner);
        btn->removeAllListeners();
        btn->addListener([self, handler] {
            if (T* me = self.get()) (me->*handler)();
        });
    }
};

}  // namespace bw
