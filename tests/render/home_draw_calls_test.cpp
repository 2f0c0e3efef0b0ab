// The real home screen drawn in a window, for a new and for a returning player:
// a software GL on a small phone pays for every draw call, so the screen must
// stay within 60 of them with its whole interface on it. Needs a display (the
// test script runs it under Xvfb); skipped where there is none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlBackend.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"

namespace bw {
namespace {

constexpr size_t kMostDrawCalls = 60;

struct Visit {
    const char* who;
    bool returning;
};

TEST(HomeDrawCalls, TheHomeScreenDrawsInFewCalls) {
    for (const Visit& v : {Visit{"a new player", false}, Visit{"a returning player", true}}) {
        SCOPED_TRACE(v.who);
        test::TempDir data;
        GameOptions go;
        go.engine.headless = false;
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.dataDir = data.path();
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) GTEST_SKIP() << "no display: " << err;
        Log::setStderr(false);
        Game game(go, std::move(backend));
        if (v.returning) LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        ASSERT_TRUE(bootGame(game));
        for (int i = 0; i < 2000 && !MainLayerScript::s_instance(); ++i) game.step();
        ASSERT_NE(MainLayerScript::s_instance(), nullptr) << "the home screen did not open";
        for (int i = 0; i < 30; ++i) game.step();  // its tweens settled, its pictures loaded
        auto* window = dynamic_cast<SdlBackend*>(&game.engine().backend());
        ASSERT_NE(window, nullptr);
        GlRenderer& r = window->renderer();
        EXPECT_LE(r.lastDrawCallCount(), kMostDrawCalls);
        // The count is only worth something with the screen on it: the top bar, the
        // showroom's buttons and the song list's rows come to well over a thousand vertices.
        EXPECT_GT(r.ui().lastVertexCount(), 1000u);
        EXPECT_GE(r.ui().textPages().copyCount(), 10u) << "the labels were not drawn from text pages";
        Log::setStderr(true);
    }
}

}  // namespace
}  // namespace bw
