// The two daily pass songs: the draws, the records under today's date, what
// the panel shows at each step, a new day, the play button and damaged records.
#include <gtest/gtest.h>

#include <ctime>

#include "PassFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "rules/PassSongRecord.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::PassFixture;
using bw::test::TestGameOptions;

namespace {

// Local time stamp of 2024-03-07 at hh:mm:ss.
int64_t localMs(int hh, int mm, int ss) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    tm.tm_hour = hh;
    tm.tm_min = mm;
    tm.tm_sec = ss;
    // -1 leaves it to mktime to find out whether daylight saving applies, so hh stays the hour on
    // the local clock in whatever zone the test runs.
    tm.tm_isdst = -1;
    // mktime gives seconds; widening before the multiplication keeps the milliseconds from
    // overflowing where time_t has 32 bits.
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

TestGameOptions at(int hh, int mm, int ss) {
    TestGameOptions o;
    o.startTimeMs = localMs(hh, mm, ss);
    return o;
}

// The key comes from the game's current date, so the same slot reads a different record once
// midnight has passed. An absent record reads as "".
std::string record(int slot) {
    return LocalDataScript::getLocalData<std::string>(PassTicketLayer::passSongKey(slot), "");
}
// Stands in for finishing a song: the text goes straight to storage, and the panel takes it in
// when it is opened again.
void setRecord(int slot, const std::string& text) {
    LocalDataScript::setLocalData<std::string>(PassTicketLayer::passSongKey(slot), text);
}
std::string label(int played) {
    return LanguageManager::getValueByKey("daily_event") + " " + std::to_string(played) + "/2";
}
// Leaves only `ids` unlocked.
void ownOnly(std::initializer_list<int> ids) {
    // d is a copy, so the changed flag has to be handed back through changeLocalSongData. An id
    // that is not in the song list adds no song.
    for (LocalSongData d : GameData::songDataList()) {
        d.isUnlock = std::find(ids.begin(), ids.end(), d.id) != ids.end() ? 1 : 0;
        GameData::changeLocalSongData(d);
    }
}

TEST(PassSongRecordTest, OnlyThreeFieldsOfTheRightFormRead) {
    auto r = PassSongRecord::parse("1003_1_2400");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->songId, 1003);
    EXPECT_TRUE(r->played);
    EXPECT_EQ(r->exp, 2400);
    // Writing gives back the text that was read. The day test below relies on this when it
    // compares a stored record with toText().
    EXPECT_EQ(r->toText(), "1003_1_2400");
    // The junk covers too few and too many fields, empty fields, a played flag other than 0 or 1,
    // letters or a space in a number, and 99999999999, which does not fit a 32-bit int.
    for (const char* junk : {"", "abc", "1003_0", "1003_0_0_5", "1003_2_0", "1003__0", "_0_0", "1003_0_x",
                             "1003_0_99999999999", "1003 _0_0"})
        EXPECT_FALSE(PassSongRecord::parse(junk)) << junk;
}

TEST(PassSongsTest, TheDayGoesFromTheFirstSongToTheSecondToBothPlayed) {
    PassFixture pf;
    // Three songs leave two candidates for the second draw whichever one comes first.
    ownOnly({1001, 1002, 1003});
    PassTicketLayer* p = pf.open();
    ASSERT_NE(p, nullptr);
    // A fresh day: song 1 drawn from the unlocked songs and stored unplayed.
    auto first = PassSongRecord::parse(record(1));
    ASSERT_TRUE(first);
    // Which of the three is drawn is not fixed, so the test checks the range here and compares
    // everything later with the song actually drawn.
    EXPECT_TRUE(first->songId >= 1001 && first->songId <= 1003);
    EXPECT_FALSE(first->played);
    EXPECT_EQ(p->firstSongId, first->songId);
    EXPECT_EQ(p->songId, first->songId);
    // The second slot stays empty until the first song has been played.
    EXPECT_EQ(record(2), "");
    EXPECT_EQ(p->text_playCount->text(), label(0));
    EXPECT_TRUE(p->curPlaySongInfo->activeSelf());
    EXPECT_FALSE(p->twoSong->activeSelf());
    EXPECT_NE(PassFixture::textAt(p->curPlaySongInfo.get(), "songInfo/info/name"), "");

    // Shown again unplayed: the same song, no new draw.
    p = pf.open();
    // The whole text is compared, so a changed flag or experience would show as well as a changed
    // song.
    EXPECT_EQ(record(1), first->toText());

    // The first is played: the second is drawn among the others.
    setRecord(1, std::to_string(first->songId) + "_1_800");
    p = pf.open();
    auto second = PassSongRecord::parse(record(2));
    ASSERT_TRUE(second);
    // The first song is left out of the second draw; without that the same song could come twice
    // in a day.
    EXPECT_NE(second->songId, first->songId);
    EXPECT_EQ(p->secondSongId, second->songId);
    EXPECT_EQ(p->songId, second->songId);
    EXPECT_EQ(p->text_playCount->text(), label(1));

    // Both played: the day's total.
    setRecord(2, std::to_string(second->songId) + "_1_1200");
    p = pf.open();
    EXPECT_EQ(p->text_playCount->text(), label(2));
    EXPECT_FALSE(p->curPlaySongInfo->activeSelf());
    EXPECT_TRUE(p->twoSong->activeSelf());
    // The score adds the experience of both records: 800 + 1200 = 2000.
    EXPECT_EQ(PassFixture::textAt(p->twoSong.get(), "score"), "2000 " + LanguageManager::getValueByKey("earned"));
    EXPECT_NE(PassFixture::spriteAt(p->twoSong.get(), "icon1"), "");
}

TEST(PassSongsTest, WithOneUnlockedSongTheSecondDrawFindsNone) {
    PassFixture pf;
    ownOnly({1002});
    // The argument is the song to leave out, and 0 leaves out none. The result is 0 when no
    // unlocked song remains.
    EXPECT_EQ(PassTicketLayer::getCanPlaySongId(0), 1002);
    EXPECT_EQ(PassTicketLayer::getCanPlaySongId(1002), 0);
    setRecord(1, "1002_1_500");
    PassTicketLayer* p = pf.open();
    // A draw that finds nothing is stored as a well-formed record with song 0, which differs from
    // the empty text of a slot not drawn yet.
    EXPECT_EQ(record(2), "0_0_0");
    EXPECT_EQ(p->secondSongId, 0);
    // Nothing to play: the button does not start a run.
    p->onClickPlay();
    EXPECT_TRUE(pf.fx.wasSent("param:click_bp_play{sort_id=error}"));
    EXPECT_FALSE(GameTempData::isPassTicketSong());
}

TEST(PassSongsTest, DamagedRecordsCountAsNotDrawnYet) {
    PassFixture pf;
    ownOnly({1001, 1002});
    // In turn: no fields at all, a missing experience, one field too many, and a played flag of 7.
    for (const char* junk : {"garbage", "1001_1", "1001_1_5_5", "1001_7_0"}) {
        SCOPED_TRACE(junk);
        setRecord(1, junk);
        // Slot 2 holds a proper played record, yet the panel must show 0 played: a damaged first
        // slot puts the day back at its first song.
        setRecord(2, "1002_1_9");
        // Capturing starts before the panel opens, because opening is what logs the damaged text.
        LogCapture log;
        PassTicketLayer* p = pf.open();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(log.contains(std::string("PassTicketSong1=") + junk));
        // The junk has been replaced by a newly drawn record that can be read.
        EXPECT_TRUE(PassSongRecord::parse(record(1)));
        EXPECT_EQ(p->text_playCount->text(), label(0));
    }
}

TEST(PassSongsTest, TheCountdownRunsToMidnightAndANewDayDrawsAgain) {
    // The clock starts 90 seconds before midnight, which is where the upper bound for restSecond
    // below comes from.
    PassFixture pf(at(23, 58, 30));
    ownOnly({1001, 1002, 1003});
    PassTicketLayer* p = pf.open();
    std::string day = CommonUtil::getCurYearMonthDay();
    ASSERT_EQ(day, "2024/3/7");
    // Four characters fix the hours at 00 and the minutes below 10, and leave open the digits that
    // depend on how long opening took.
    EXPECT_EQ(p->text_restTime->text().substr(0, 4), "00:0");
    EXPECT_GT(p->restSecond, 0);
    EXPECT_LT(p->restSecond, 90);
    auto first = PassSongRecord::parse(record(1));
    ASSERT_TRUE(first);
    setRecord(1, std::to_string(first->songId) + "_1_100");
    p = pf.open();
    ASSERT_EQ(p->text_playCount->text(), label(1));

    // At 60 frames a second the limit of 60 * 120 frames is 120 s, enough for the 90 s left until
    // midnight.
    ASSERT_TRUE(pf.fx.tg().runUntil([] { return CommonUtil::getCurYearMonthDay() != "2024/3/7"; }, 60 * 120));
    // The panel is not opened again: these few frames let the open one notice the new date and
    // draw by itself.
    pf.fx.frames(6);
    EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2024/3/8");
    EXPECT_TRUE(PassSongRecord::parse(record(1)));  // today's key now
    // Yesterday's records still exist under their own keys; the count falls from 1 to 0 because
    // the new date has its own slots.
    EXPECT_EQ(record(2), "");
    EXPECT_EQ(p->text_playCount->text(), label(0));
    // The countdown now aims at the next midnight, almost 24 hours away, so it must exceed 82800
    // s.
    EXPECT_GT(p->restSecond, 23 * 3600);
}

TEST(PassSongsTest, PlayStartsThePassSongAsOne) {
    PassFixture pf;
    ownOnly({1001, 1002});
    PassTicketLayer* p = pf.open();
    ASSERT_NE(p->songId, 0);
    LogCapture log;
    ASSERT_TRUE(PassFixture::click(p->gameObject(), "songPanel/curPlaySongInfo/btn_play"));
    // sort_id tells which of the two songs is started; with neither played it is 1/2, while the
    // test with one song got "error".
    EXPECT_TRUE(pf.fx.wasSent("param:click_bp_play{sort_id=1/2}"));
    EXPECT_TRUE(GameTempData::isPassTicketSong());
    EXPECT_TRUE(log.contains("screen: GameLoadLayer"));
}

}  // namespace
