// A booted headless game for the reward and offer pop-ups: opens a pop-up by
// its screen, clicks its buttons and reads the 3D world and the store.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/LayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/ScreenFixture.h"

namespace bw::test {

class PopupTest : public ::testing::Test {
protected:
    PopupTest();

    // Opens the screen and answers its component of type T (null when it did not open).
    template <class T>
    T* open(LayerManager::Layer layer, bool isHigh = false) {
        GameObject* o = LayerManager::showLayer(layer, isHigh);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Whether the button's object is shown.
    static bool shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    // Whether the showroom's 3D world is on.
    static bool worldOn();
    static void setWorld(bool on);
    static int storedInt(const std::string& key, int def = -1);

    // Rewarded videos: none can be shown from here on.
    static void noVideos();
    // Runs frames until the desktop advertisement stand-in has a video loaded for the next request.
    bool videoReady();
    // With a video on screen: watches it to its end, or closes it at once; then runs
    // the frames until its answer has reached the screen.
    void finishVideo(bool toEnd);
    static std::string storedText(const std::string& key);

    ScreenFixture fx;

private:
    int videosUsed_ = 0;
};

}  // namespace bw::test
