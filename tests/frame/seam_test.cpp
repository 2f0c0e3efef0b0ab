/*
 * Checks what a caller gets from seam<HomeView>() with and without a bound implementation.
 * Unbound, calls land on a null object that answers harmlessly and reports the gap once per game;
 * bound, they reach the given object until it is unbound.
 */
#include <gtest/gtest.h>

#include "frame/Game.h"
#include "frame/Seam.h"
#include "platform/core/Log.h"
#include "profile/HomeView.h"
#include "support/TestGame.h"

namespace bw::test {
namespace {

// Answers true to isShowing, where the null object answers false, so a test can tell which of the
// two it reached.
struct CountingHomeView : HomeView {
    int refreshes = 0;
    void refreshTopUI() override { ++refreshes; }
    void graphicChanged() override {}
    bool isShowing() override { return true; }
    void backToSongList() override {}
};

// A game that is not put together: every seam answers through its null object.
GameOptions bare() {
    GameOptions o;
    o.engine.headless = true;
    return o;
}

}  // namespace

TEST(Seams, AnUnboundSeamSaysOnceAGameThatItsPartIsNotBuilt) {
    LogCapture log;
    // The second pass shows that the record of gaps starts afresh with a new game: wasNotBuilt is
    // false again although the first game had reported it.
    for (int game = 0; game < 2; ++game) {
        TempDir dir;
        GameOptions o = bare();
        o.engine.dataDir = dir.path();
        Game g(o);
        EXPECT_FALSE(seam<HomeView>().isShowing());
        EXPECT_FALSE(wasNotBuilt("MainLayerScript")) << "a question alone is not a gap";
        seam<HomeView>().refreshTopUI();
        seam<HomeView>().graphicChanged();
        EXPECT_TRUE(wasNotBuilt("MainLayerScript"));
    }
    EXPECT_EQ(log.count("not built: MainLayerScript"), 2) << "once in each game";
}

TEST(Seams, ABoundSeamReachesItsPartAndUnbindingRestoresTheNullObject) {
    TestGame tg;
    CountingHomeView view;
    bindSeam<HomeView>(&view);
    seam<HomeView>().refreshTopUI();
    EXPECT_TRUE(seam<HomeView>().isShowing());
    EXPECT_EQ(view.refreshes, 1);
    // The seam refers to a local object, so it is unbound before that object goes out of scope.
    bindSeam<HomeView>(nullptr);
    seam<HomeView>().refreshTopUI();
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_TRUE(wasNotBuilt("MainLayerScript"));
}

}  // namespace bw::test
