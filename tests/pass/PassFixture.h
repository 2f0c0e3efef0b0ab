// A booted headless game with the battle-pass panel open on the home screen,
// and the few helpers the pass tests share.
#pragma once
#include <string>

#include "pass/PassTicketLayer.h"
#include "support/ScreenFixture.h"

namespace bw::test {

class PassFixture {
public:
    // A returning player's home screen: the first-car choice of a new one is closed.
    explicit PassFixture(TestGameOptions o = {});

    // The panel, shown afresh (as switching to the pass tab does).
    PassTicketLayer* open();
    // Row `lv` of the open panel, or null.
    GameObject* row(int lv);

    static void setExp(int exp);
    static void setInt(const std::string& key, int value);
    static int getInt(const std::string& key, int fallback = 0);

    static std::string textAt(GameObject* root, const std::string& path);
    static bool activeAt(GameObject* root, const std::string& path);
    static std::string spriteAt(GameObject* root, const std::string& path);
    // Presses the button at `path` under `root`; false when there is none.
    static bool click(GameObject* root, const std::string& path);

    ScreenFixture fx;
};

}  // namespace bw::test
