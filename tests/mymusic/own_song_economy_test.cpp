// What a run of the player's own music earns: its coins like any run, but no
// battle-pass experience - which is also all the leaderboard ever ranks -
// and no ghost, so nothing of it can be farmed with a file made for the purpose.
#include <gtest/gtest.h>

#include "gameplay/GhostPathFile.h"
#include "mymusic/MyMusicLibrary.h"
#include "mymusic/OwnSongRules.h"
#include "pass/PassTicketLayer.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "result/ResultFixture.h"

using namespace bw;
using namespace bw::test;

namespace {

int exp() { return LocalDataScript::getLocalData<int32_t>("exp", 0); }

TEST(OwnSongRules, OnlyTheOwnSongRangeIsKeptFromProgress) {
    struct Case {
        int id;
        bool own;
    };
    const Case cases[] = {{1001, false},
                          {OwnSongRules::kFirstId - 1, false},
                          {OwnSongRules::kFirstId, true},
                          {OwnSongRules::kLastId, true},
                          {OwnSongRules::kLastId + 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OwnSongRules::isOwnSong(c.id), c.own) << c.id;
        EXPECT_TRUE(OwnSongRules::paysCoins(c.id)) << c.id;
        EXPECT_EQ(OwnSongRules::paysPassExperience(c.id), !c.own) << c.id;
        EXPECT_EQ(OwnSongRules::reachesLeaderboard(c.id), !c.own) << c.id;
        EXPECT_EQ(OwnSongRules::recordsGhost(c.id), !c.own) << c.id;
    }
}

class OwnSongEconomyTest : public ::testing::Test, public ResultFixture {
protected:
    static constexpr int kOwn = OwnSongRules::kFirstId + 7;
    void SetUp() override {
        OwnSongMap map;
        map.md5 = "00112233445566778899aabbccddeeff";
        map.audioName = "mymusic-" + map.md5;
        map.mapName = map.audioName + "-v1-d2";
        map.seconds = 100;
        MyMusicLibrary::putRow(kOwn, {"x.mp3", "Made At Home", "Me"}, map, 2);
    }
};

TEST_F(OwnSongEconomyTest, AnOwnSongPaysCoinsButNoPassExperience) {
    struct Case {
        int songId;
        int expGained;
    };
    const Case cases[] = {{kOwn, 0}, {1004, 1000}};
    for (const Case& c : cases) {
        const int gold = GameData::getGold();
        const int before = exp();
        const int levelBefore = PassTicketLayer::getCurLevel();
        GameResultLayer* r = settle({.songId = c.songId, .score = 1000, .gold = 200, .star = 3});
        ASSERT_NE(r, nullptr) << c.songId;
        EXPECT_GE(GameData::getGold() - gold, 200) << c.songId;
        EXPECT_EQ(exp() - before, c.expGained) << c.songId;
        if (c.songId == kOwn) {
            EXPECT_EQ(textOf(r->text_songName), "Made At Home");
            EXPECT_EQ(PassTicketLayer::getCurLevel(), levelBefore);
            // The leaderboard submits the stored experience: the run left nothing for it to send.
            EXPECT_EQ(PassTicketLayer::getStoredExp(), before);
        }
        r->onClickMain();
        fx.frames(5);
    }
}

TEST_F(OwnSongEconomyTest, AnOwnSongLeavesNoGhostWhereACatalogueSongDoes) {
    fx.frames(2);  // the download folder is prepared on the first frame
    GameData::setIsRecordPath(true);
    for (int song : {kOwn, 1004}) {
        GameLayer* level = run({.songId = song, .score = 1000, .gold = 0, .star = 3});
        GameTempData::ghostPathDataList() = {{1.0f, 0.5f, ""}};
        finish(level, true);
        if (GameResultLayer* r = GameResultLayer::s_instance()) r->destroy();
        fx.frames(1);
    }
    EXPECT_FALSE(GhostPathFile::exists(kOwn));
    EXPECT_TRUE(GhostPathFile::exists(1004));
}

}  // namespace
