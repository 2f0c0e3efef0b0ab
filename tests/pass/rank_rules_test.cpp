// The leaderboard's rules without a server: the estimated "TOP" share, the
// short forms of uids and names, the request addresses and the messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pass/RankLayer.h"
#include "pass/RankLayerData.h"
#include "platform/core/Log.h"

using namespace bw;

namespace {

// The expected values fit straight lines between fixed points: E = L, 0.9 L, 0.5 L, 0.2 L, 0.05 L,
// 0.001 L and 0 give 0, 1, 20, 40, 60, 80 and 100 percent, with 0.01 as the least shown. For 70000
// of 100000 that is 1 + 19 * (90000 - 70000) / 40000 = 10.5, and for 1000 it is 60 + 20 * (5000 -
// 1000) / 4900 = 76.33.
TEST(RankEstimate, EveryPieceAtItsBoundsAndInside) {
    struct Case {
        int exp, last;
        const char* shown;
    };
    // L = 100000: each piece at its lower bound, just above it and inside.
    const Case cases[] = {
        {150000, 100000, "TOP\n0.01%"},  // past the last row: at least 0.01
        {100000, 100000, "TOP\n0.01%"},  // E = L
        {95000, 100000, "TOP\n0.5%"},
        {90001, 100000, "TOP\n1%"},
        {90000, 100000, "TOP\n1%"},
        {70000, 100000, "TOP\n10.5%"},
        {50001, 100000, "TOP\n20%"},
        {50000, 100000, "TOP\n20%"},  // E = L/2
        {30000, 100000, "TOP\n33.33%"},
        {20001, 100000, "TOP\n40%"},
        {20000, 100000, "TOP\n40%"},
        {10000, 100000, "TOP\n53.33%"},
        {5001, 100000, "TOP\n60%"},
        {5000, 100000, "TOP\n60%"},
        {1000, 100000, "TOP\n76.33%"},
        {101, 100000, "TOP\n80%"},
        {100, 100000, "TOP\n80%"},
        {50, 100000, "TOP\n90%"},
        {0, 100000, "TOP\n100%"},
        // 3 L and 49 L past the 32-bit range still measure right.
        {240000000, 800000000, "TOP\n33.33%"},
        {500000, 50000000, "TOP\n76.33%"},
        // Nothing to measure against: the whole field.
        {500, 0, "TOP\n100%"},
        {0, 0, "TOP\n100%"},
        {-5, 100000, "TOP\n100%"},
    };
    for (const Case& c : cases) {
        // The trace names the pair of scores, since a failure inside the loop would otherwise not
        // tell which row it came from.
        SCOPED_TRACE(testing::Message() << c.exp << " of " << c.last);
        EXPECT_EQ(RankLayer::topText(c.exp, c.last), c.shown);
    }
}

TEST(RankEstimate, HalfTheLastScoreIsTwentyAfterRoundingAndTheLowestPieceIsLogged) {
    float p = RankLayer::estimatePercent(50000, 100000);
    // The estimate is a float and may miss 20 by a tiny amount, so it is compared with a
    // tolerance; the rounding in percentText then gives exactly "20".
    EXPECT_NEAR(p, 20.0f, 1e-5f);
    EXPECT_EQ(RankLayer::percentText(p), "20");
    // The capture starts after the first estimate, so the line can come only from the second: 50
    // is half of 0.001 L, and 80 + 20 * 0.5 = 90.
    LogCapture log;
    RankLayer::estimatePercent(50, 100000);
    EXPECT_TRUE(log.contains("f==90"));
}

TEST(RankEstimate, RoundedToTwoDecimalsAndPrintedShortest) {
    struct Case {
        float p;
        const char* text;
    };
    // Rounding comes first and trailing zeros are dropped after it, so 19.999999 becomes "20".
    // 0.004 becomes "0": the minimum of 0.01 belongs to the estimate, not to the printing.
    for (Case c : {Case{20.0f, "20"}, Case{12.5f, "12.5"}, Case{19.999999f, "20"}, Case{0.01f, "0.01"},
                   Case{33.333332f, "33.33"}, Case{0.004f, "0"}, Case{7.126f, "7.13"}, Case{100.0f, "100"}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(RankLayer::percentText(c.p), c.text);
    }
}

TEST(RankNames, UidsShortenToTheirLastTenCharactersAndNamesFitARow) {
    struct Case {
        const char* uid;
        const char* shown;
    };
    // Characters are counted, not bytes. The last uid has 13 characters, and dropping three leaves
    // two of the wide ones and eight digits; a cut by bytes could split one of them. Shorter uids
    // stay whole.
    for (Case c : {Case{"abcdefghij", "abcdefghij"}, Case{"123e4567-e89b-12d3-a456-426614174000", "6614174000"},
                   Case{"short", "short"}, Case{"", ""}, Case{"xx名前ア12345678", "前ア12345678"}}) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(RankLayer::lastTenOf(c.uid), c.shown);
    }
    EXPECT_EQ(RankLayer::fitName("Neo"), "Neo");
    // Line breaks, tabs and the delete character are removed, so a name stays on one line of its
    // row.
    EXPECT_EQ(RankLayer::fitName("a\nb\tc\x7f"), "abc");
    EXPECT_EQ(RankLayer::fitName("abcdefghijklmnop"), "abcdefghijklmnop");
    // Sixteen characters fit as they are. With 17 the first 15 stay and the ellipsis becomes the
    // sixteenth; the next case shows that wide characters count the same.
    EXPECT_EQ(RankLayer::fitName("abcdefghijklmnopq"), "abcdefghijklmno…");
    EXPECT_EQ(RankLayer::fitName("一二三四五六七八九十一二三四五六七"), "一二三四五六七八九十一二三四五…");
}

TEST(RankRequests, TheRequestNameFollowsTheBase) {
    struct Case {
        const char* base;
        ServerInterface request;
        const char* url;
    };
    for (Case c :
         {Case{"http://127.0.0.1:9997/", ServerInterface::submitdatagetrank, "http://127.0.0.1:9997/submitdatagetrank"},
          Case{"https://rank.example/api/", ServerInterface::submitdata, "https://rank.example/api/submitdata"},
          Case{"http://rank.example:9997", ServerInterface::getallrank, "http://rank.example:9997/getallrank"}}) {
        // The request's enum name is the last part of the path. The third base has no closing
        // slash, and one is put in.
        EXPECT_EQ(RankLayer::requestUrl(c.base, c.request), c.url);
    }
    // The numbers are pinned because answers carry them: a serverCode of 9 in an answer has to
    // mean FrequentReq, so reordering the enum would change how answers are read.
    EXPECT_EQ(static_cast<int>(ServerInterface::getallrank), 0);
    EXPECT_EQ(static_cast<int>(ServerInterface::submitdatagetrank), 2);
    EXPECT_EQ(static_cast<int>(ServerCode::OK), 1);
    EXPECT_EQ(static_cast<int>(ServerCode::FrequentReq), 9);
    EXPECT_EQ(static_cast<int>(ServerCode::UnknownError), 10);
}

TEST(RankMessages, RequestsAreCompactJsonInTheirOrder) {
    ReqDataSubmitDataGetRank body;
    body.uid = "u1";
    body.score = 42;
    body.country = "TH";
    body.name = "\"Ann\"";
    // fbid and type were not set and are still sent with their defaults. The exact text also pins
    // the member order and the escaped quotes.
    EXPECT_EQ(body.toJson(), R"({"uid":"u1","fbid":"","type":1,"score":42,"country":"TH","name":"\"Ann\""})");
    ReqDataGetAllRank all;
    all.key = "k";
    EXPECT_EQ(all.toJson(), R"({"key":"k"})");
    // The byte 0xff is not valid UTF-8, and the JSON library throws on it by default when writing.
    // The request must still come out as valid JSON; what replaces the byte is left open.
    body.name = "bad\xff";
    EXPECT_TRUE(nlohmann::json::accept(body.toJson()));
}

TEST(RankMessages, AnswersKeepTheirDefaultsAndRefuseWrongKinds) {
    struct Case {
        const char* text;
        bool read;
        int serverCode;
        size_t rows;
    };
    // A missing member keeps its default, while one of the wrong kind at the top level refuses the
    // whole answer. Inside the list the reading is milder: the three entries with a bare 7 and a
    // text score still give two rows.
    const Case cases[] = {
        {R"({"list":[{"uid":"a","score":5}]})", true, 1, 1},  // no serverCode: OK
        {R"({})", true, 1, 0},
        {R"({"serverCode":9,"desc":"slow down"})", true, 9, 0},
        {R"({"serverCode":1,"list":[{"uid":"a"},7,{"uid":"b","score":"x"}]})", true, 1, 2},
        {R"({"serverCode":"1"})", false, 1, 0},
        {R"({"list":{}})", false, 1, 0},
        {R"([1,2])", false, 1, 0},
        {"<html>busy</html>", false, 1, 0},
        {"", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BackDataSubmitDataGetRank back;
        EXPECT_EQ(back.fromJson(c.text), c.read);
        // For a refused answer the code and row count in the table are fillers and are not
        // compared.
        if (!c.read) continue;
        EXPECT_EQ(back.serverCode, c.serverCode);
        EXPECT_EQ(back.list.size(), c.rows);
    }
    BackDataSubmitDataGetRank back;
    ASSERT_TRUE(back.fromJson(R"({"list":[{"uid":"a","type":1,"country":"CN","score":3000000000,"name":"N"}]})"));
    EXPECT_EQ(back.list[0].fbid, "");
    EXPECT_EQ(back.list[0].country, "CN");
    // 3000000000 is beyond a 32-bit int and is held at the largest value instead of wrapping to a
    // negative score.
    EXPECT_EQ(back.list[0].score, 2147483647);
    EXPECT_EQ(back.desc, "");
    BackDataSubmitData sub;
    ASSERT_TRUE(sub.fromJson(R"({"rank":12})"));
    EXPECT_EQ(sub.serverCode, 1);
    EXPECT_EQ(sub.rank, 12);
    // A number written as text is refused here too, not converted.
    EXPECT_FALSE(sub.fromJson(R"({"rank":"12"})"));
}

}  // namespace
