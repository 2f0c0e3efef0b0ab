// The leaderboard with a filled list drawn in the window build, in English,
// Chinese and Thai, against a loopback stand-in of the leaderboard server:
// the rows carry their flags where the layout puts them. Needs a display (the
// test script runs it under Xvfb). With BEATWAY_SHOT_DIR set the frames are kept there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "home/MainLayerScript.h"
#include "pass/PassTicketLayer.h"
#include "pass/RankLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Rect.h"
#include "profile/LocalDataScript.h"
#include "rank_fake_server.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// Twelve players in several scripts; the one on place 12 has no name.
std::string filledList() {
    const char* names[] = {"NightRider", "小龙",      "สายฟ้า", "Ольга", "Turbo_Tom", "राहुल",
                           "Beat Queen", "Nguyễn An", "Zed",   "Ayşe",  "Piloto",    ""};
    const char* countries[] = {"CN", "ZZ", "TH", "RU", "US", "IN", "GB", "VN", "DE", "TR", "BR", "ID"};
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        list.push_back({{"uid", "player-uid-000000000" + std::to_string(100 + i)},
                        {"fbid", ""},
                        {"type", 1},
                        {"country", countries[i]},
                        {"score", 480000 - i * 31000},
                        {"name", names[i]}});
    return nlohmann::json{{"serverCode", 1}, {"list", list}, {"desc", ""}}.dump();
}

// The pixel under a node's centre (the canvas is the window, 1 unit a pixel, origin at its centre).
test::Pixel pixelAt(const test::Screenshot& s, const GameObject* node) {
    Vec2 c = Rect::centerOf(node);
    return s.at(s.width() / 2 + static_cast<int>(c.x), s.height() / 2 - static_cast<int>(c.y));
}

TEST(RankScreenshot, TheFilledLeaderboardIsDrawnInThreeLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const char* keep = std::getenv("BEATWAY_SHOT_DIR");
    test::RankFakeServer server([](const std::string&) { return test::RankFakeServer::ok(filledList()); });
    ASSERT_GT(server.port(), 0);
    for (const char* language : {"US", "CN", "TH"}) {
        SCOPED_TRACE(language);
        test::TempDir data;
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) GTEST_SKIP() << "no window: " << err;
        Log::setStderr(false);
        Game game(go, std::move(backend));
        game.engine().settings().set("rank_url_live", server.base());
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<std::string>("language", language);
        LocalDataScript::setLocalData<int32_t>("exp", 61000);
        LocalDataScript::setLocalData<std::string>("name", "Racer");
        ASSERT_TRUE(bootGame(game));
        for (int i = 0; i < 900 && !MainLayerScript::s_instance(); ++i) game.step();
        MainLayerScript* home = MainLayerScript::s_instance();
        ASSERT_NE(home, nullptr);
        for (int i = 0; i < 5; ++i) game.step();
        home->onClickPassTicket();
        PassTicketLayer* pass = PassTicketLayer::s_instance();
        ASSERT_NE(pass, nullptr);
        pass->onClickRank();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto rows = [] {
            RankLayer* r = RankLayer::s_instance();
            return r && r->list_content ? r->list_content->childCount() : 0;
        };
        while (rows() < 12 && std::chrono::steady_clock::now() < until) {
            game.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(rows(), 12);
        for (int i = 0; i < 30; ++i) game.step();
        std::string file = (keep ? std::string(keep) : data.path()) + "/rank_" + language + ".png";
        ASSERT_TRUE(game.engine().saveScreenshot(file));
        test::Screenshot s(file);
        ASSERT_TRUE(s.ok());
        RankLayer* r = RankLayer::s_instance();
        GameObject* first = r->list_content->child(0)->find("country");
        GameObject* second = r->list_content->child(1)->find("country");
        // Place 1 flies the red flag of CN; place 2's unknown country the blue globe.
        test::Pixel red = pixelAt(s, first), globe = pixelAt(s, second);
        EXPECT_GT(red.r, 150) << test::show(red);
        EXPECT_LT(red.b, 90) << test::show(red);
        EXPECT_GT(globe.b, globe.r + 40) << test::show(globe);
        EXPECT_EQ(RankLayer::s_instance()->input_name->text(), "Racer");
        Log::setStderr(true);
    }
}

}  // namespace
