// Screens beside the home screen that show the coin bar (the settlement and
// the car setup screens) add themselves here while they exist, so a change of
// coins or diamonds reaches them without the profile knowing those screens.
#pragma once
#include <functional>

namespace bw {

class TopUIRefreshers {
public:
    // Registers `refresh`, called after every coin change and, when
    // `onDiamondToo`, after every diamond change. Answers an id for remove().
    static int add(std::function<void()> refresh, bool onDiamondToo);
    // Unregisters; unknown ids are ignored.
    static void remove(int id);
    // Calls the refreshers that follow coins / diamonds, in the order added.
    static void refreshAfterGold();
    static void refreshAfterDiamond();
};

}  // namespace bw
