// The leaderboard's checks without a server: request bodies, name cleaning, the
// access key, the submission rate and the settings.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "RankConfig.h"
#include "RankProtocol.h"
#include "RecentSubmissions.h"

namespace bw::rank {
namespace {

// Accepted as it stands. Most refusals below change one member of it, so a wrong code points at
// that member.
const std::string kGood = R"({"uid":"u1","fbid":"","type":1,"score":42,"country":"US","name":"Ann"})";

// kGood with member `name` set to `value` (raw JSON), or dropped when `value` is empty.
std::string with(const std::string& name, const std::string& value) {
    // The ordered type keeps the members where kGood has them. Invalid UTF-8 makes parse throw, so
    // that case below is spelled out by hand.
    auto body = nlohmann::ordered_json::parse(kGood);
    // Empty means no JSON at all, not an empty JSON string: with("uid", "") drops uid, while
    // with("uid", "\"\"") sends it as "".
    if (value.empty())
        body.erase(name);
    else
        body[name] = nlohmann::ordered_json::parse(value);
    return body.dump();
}

TEST(RankProtocol, SubmissionBodiesGetTheirCodes) {
    struct Case {
        std::string body;
        ServerCode code;
    };
    // An absent member is LackParam; a body that is no JSON object, or a member of the wrong type
    // or out of range, is ParamError. Score 2147483647, the largest 32-bit signed int, passes and
    // one more fails. 18446744073709551615 is the largest unsigned 64-bit value and would turn
    // into -1 if narrowed before the range check.
    const Case cases[] = {
        {kGood, ServerCode::OK},
        {"not json", ServerCode::ParamError},
        {"[1,2]", ServerCode::ParamError},
        {"\"text\"", ServerCode::ParamError},
        {"", ServerCode::ParamError},
        {"{}", ServerCode::LackParam},
        {with("uid", ""), ServerCode::LackParam},
        {with("fbid", ""), ServerCode::LackParam},
        {with("type", ""), ServerCode::LackParam},
        {with("score", ""), ServerCode::LackParam},
        {with("country", ""), ServerCode::LackParam},
        {with("name", ""), ServerCode::LackParam},
        {with("uid", "5"), ServerCode::ParamError},
        {with("uid", "\"\""), ServerCode::ParamError},
        {with("uid", "\"has space\""), ServerCode::ParamError},
        {with("uid", "\"" + std::string(129, 'a') + "\""), ServerCode::ParamError},
        {with("fbid", "null"), ServerCode::ParamError},
        {with("type", "\"1\""), ServerCode::ParamError},
        {with("type", "true"), ServerCode::ParamError},
        {with("type", "0"), ServerCode::ParamError},
        {with("type", "101"), ServerCode::ParamError},
        {with("score", "\"42\""), ServerCode::ParamError},
        {with("score", "1.5"), ServerCode::ParamError},
        {with("score", "-1"), ServerCode::ParamError},
        {with("score", "2147483648"), ServerCode::ParamError},
        {with("score", "18446744073709551615"), ServerCode::ParamError},
        {with("score", "2147483647"), ServerCode::OK},
        {with("country", "7"), ServerCode::ParamError},
        {with("country", "\"<b>US</b>\""), ServerCode::ParamError},
        {with("country", "\"\""), ServerCode::OK},
        {with("name", "[]"), ServerCode::ParamError},
        {R"({"uid":"u1","fbid":"","type":1,"score":42,"country":"US","name":")" + std::string("\xff\xfe\"}"),
         ServerCode::ParamError},  // not UTF-8
        {with("name", "\"\""), ServerCode::OK},
    };
    for (auto& c : cases) {
        RankRow row;
        std::string why;
        EXPECT_EQ(parseSubmission(c.body, row, why), c.code) << c.body;
        if (c.code != ServerCode::OK) {
            EXPECT_FALSE(why.empty()) << c.body;
        }
    }
}

// The members come in another order than in kGood, each with a value of its own, so reading by
// position or swapping two fields shows up. The name must arrive already cleaned of its tags.
TEST(RankProtocol, SubmissionFillsTheRow) {
    RankRow row;
    std::string why;
    ASSERT_EQ(parseSubmission(R"({"name":"<i>Zed</i>","country":"BR","score":7,"type":3,"fbid":"f","uid":"abc"})", row,
                              why),
              ServerCode::OK);
    EXPECT_EQ(row.uid, "abc");
    EXPECT_EQ(row.fbid, "f");
    EXPECT_EQ(row.type, 3);
    EXPECT_EQ(row.score, 7);
    EXPECT_EQ(row.country, "BR");
    EXPECT_EQ(row.name, "Zed");
}

TEST(RankProtocol, AllRankBodies) {
    const std::pair<std::string, ServerCode> cases[] = {{R"({"key":"abc"})", ServerCode::OK},
                                                        {"{}", ServerCode::LackParam},
                                                        {R"({"key":12})", ServerCode::ParamError},
                                                        {"key", ServerCode::ParamError}};
    for (auto& [body, code] : cases) {
        std::string key, why;
        EXPECT_EQ(parseAllRankRequest(body, key, why), code) << body;
    }
}

TEST(RankProtocol, NamesAreCleaned) {
    // "<<b>b>Ann" needs repeated stripping: taking out the inner "<b>" leaves "<b>Ann", which
    // holds a tag again. In "a  d" both spaces around the removed part stay, so inner spaces are
    // not merged. "<b>   </b>" comes out empty because trimming also covers what the tags
    // enclosed. The alphabet is cut after t, its twentieth letter.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "Ann"},
        {"<color=red>Ann</color>", "Ann"},
        {"<<b>b>Ann", "Ann"},         // a tag that removing another one closes
        {"a < b and c > d", "a  d"},  // everything between brackets is a tag
        {"1 < 2", "1 < 2"},           // an unclosed bracket is text
        {"An\x01n\x1f\x7f", "Ann"},   // C0 and DEL
        {"An\xc2\x85n", "Ann"},       // C1 (U+0085)
        {"An\xe2\x80\xaen", "Ann"},   // right-to-left override U+202E
        {"A\xe2\x80\x8bnn", "Ann"},   // zero-width space U+200B
        {"   Ann  ", "Ann"},
        {"<b>   </b>", ""},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {std::string(5, '\0'), ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(cleanName(in), out) << in;
    // The limit counts characters, not bytes: 25 characters of three bytes shrink to 20, which is
    // 60 bytes. Cutting at 20 bytes would leave six characters and two stray bytes of a seventh.
    std::string wide;
    for (int i = 0; i < 25; ++i) wide += "\xe5\x90\x8d";  // U+540D
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "\xe5\x90\x8d";
    EXPECT_EQ(cleanName(wide), twenty);
    EXPECT_EQ(cleanName("\xf0\x9f\x98\x80<b>x"), "\xf0\x9f\x98\x80x");  // four-byte character kept whole
}

TEST(RankProtocol, AccessKeyComparison) {
    const std::string key = "abcdefghijklmno";
    EXPECT_TRUE(sameKey(key, key));
    // These are nothing, one letter short, one letter long, and a changed case at the last and the
    // first position, so length, case and both ends have to count.
    for (const std::string& other : {std::string(""), std::string("abcdefghijklmn"), std::string("abcdefghijklmnop"),
                                     std::string("abcdefghijklmnO"), std::string("Abcdefghijklmno")})
        EXPECT_FALSE(sameKey(other, key)) << other;
    EXPECT_FALSE(sameKey("", "")) << "no key configured refuses everyone";
}

TEST(RankProtocol, AnswersKeepTheGamesMemberOrder) {
    RankRow r;
    r.uid = "u";
    r.fbid = "";
    r.type = 1;
    r.country = "US";
    r.score = 9;
    r.name = "N\"q";
    // Compared as text because parsing would hide the member order. The quote in the name must
    // come out escaped, or it would end the JSON string early.
    EXPECT_EQ(
        listAnswer(rowsJson({r})),
        R"({"serverCode":1,"list":[{"uid":"u","fbid":"","type":1,"country":"US","score":9,"name":"N\"q"}],"desc":""})");
    EXPECT_EQ(rankAnswer(12), R"({"serverCode":1,"rank":12,"desc":""})");
    EXPECT_EQ(refusal(ServerCode::FrequentReq, "slow down"), R"({"serverCode":9,"desc":"slow down"})");
}

// Times are in milliseconds. At 1999 both 1000 and 1400 are less than a second old, so the third
// is refused; at 2000 the first is exactly a second old and no longer counts. A refused submission
// is not counted: otherwise 2000 would find 1400 and 1999 and be refused too. At 2399 the pair is
// 1400 and 2000, and 2400 releases the older.
TEST(RecentSubmissions, AtMostTwoInAnySecond) {
    RecentSubmissions recent(2);
    EXPECT_TRUE(recent.admit("a", 1000));
    EXPECT_TRUE(recent.admit("a", 1400));
    EXPECT_FALSE(recent.admit("a", 1999));
    EXPECT_TRUE(recent.admit("b", 1999)) << "another uid is counted apart";
    EXPECT_TRUE(recent.admit("a", 2000)) << "the first one is a second old";
    EXPECT_FALSE(recent.admit("a", 2399));
    EXPECT_TRUE(recent.admit("a", 2400));
}

TEST(RecentSubmissions, ForgetsQuietPlayers) {
    RecentSubmissions recent(2);
    // Each uid submits once and never returns, so its entry can only be dropped while others are
    // admitted. Dividing by 10 spreads the calls over 10,000 ms.
    for (int i = 0; i < 100000; ++i) recent.admit("p" + std::to_string(i), i / 10);
    // Ten submitters a millisecond: about the last second's 10,000, never all 100,000.
    EXPECT_LT(recent.size(), 25000u);
}

struct ConfigRun {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    bool ok = false;
    RankConfig config;
    std::string error;
};

// The environment is a map supplied by the test, so variables set on the machine cannot change a
// result. It is moved into run first because the lookup below hands out pointers into run.env.
ConfigRun parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    ConfigRun run;
    run.args = std::move(args);
    run.env = std::move(env);
    run.ok = parseRankConfig(
        run.args,
        [&](const char* n) {
            // Null stands for a name that is not set, as with getenv.
            auto it = run.env.find(n);
            return it == run.env.end() ? static_cast<const char*>(nullptr) : it->second.c_str();
        },
        run.config, run.error);
    return run;
}

TEST(RankConfig, CommandLineAndDefaults) {
    auto run = parse({"--listen", "127.0.0.1:9997"});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.config.port, 9997);
    EXPECT_EQ(run.config.store, "sqlite:rank.db");
    EXPECT_EQ(run.config.top, 100);
    EXPECT_EQ(run.config.http.headerTimeoutMs, 10000);
    EXPECT_EQ(run.config.http.maxBodyBytes, 4096u);
    run = parse({"--listen", "0.0.0.0:1", "--store", "redis://10.0.0.2:6379", "--top", "50"});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.config.store, "redis://10.0.0.2:6379");
    EXPECT_EQ(run.config.top, 50);
}

TEST(RankConfig, BadSettingsAreRefused) {
    // The first list lacks --listen, which has no default. From the third on the address is good,
    // so the other setting is what gets refused, such as sqlite without a file or redis without a
    // port. An access key is refused on the command line even at a length that other sources may
    // use, and an unreadable config file is an error rather than skipped.
    const std::vector<std::string> bad[] = {
        {},
        {"--listen", "nowhere"},
        {"--listen", "127.0.0.1:1", "--store", "mysql://x"},
        {"--listen", "127.0.0.1:1", "--store", "sqlite:"},
        {"--listen", "127.0.0.1:1", "--store", "redis://host"},
        {"--listen", "127.0.0.1:1", "--top", "0"},
        {"--listen", "127.0.0.1:1", "--top", "many"},
        {"--listen", "127.0.0.1:1", "--access-key", "abcdefghijklmno"},
        {"--listen", "127.0.0.1:1", "--config", "/nonexistent/rank.conf"},
    };
    for (auto& args : bad) {
        auto run = parse(args);
        EXPECT_FALSE(run.ok) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.error.empty());
    }
}

TEST(RankConfig, AccessKeyFromEnvironmentOrFileNeverShown) {
    auto run = parse({"--listen", "127.0.0.1:1"}, {{"BEATWAY_RANK_ACCESS_KEY", "k23456789012345"}});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.config.accessKey, "k23456789012345");

    std::string file = ::testing::TempDir() + "rank_config_test.conf";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("# settings\nrank_access_key = f23456789012345\nthreads = 8\nlisten = 127.0.0.1:5\n", f);
    // Closing flushes stdio's buffer; before that the parser could find the file empty.
    fclose(f);
    run = parse({"--config", file});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.config.accessKey, "f23456789012345");
    EXPECT_EQ(run.config.http.threads, 8);
    EXPECT_EQ(run.config.port, 5);
    run = parse({"--config", file}, {{"BEATWAY_RANK_ACCESS_KEY", "e23456789012345"}});
    EXPECT_EQ(run.config.accessKey, "e23456789012345") << "the environment overrides the file";

    // Twelve characters are refused where fifteen pass above, and the error must not quote the
    // key.
    run = parse({"--listen", "127.0.0.1:1"}, {{"BEATWAY_RANK_ACCESS_KEY", "short-secret"}});
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error.find("short-secret"), std::string::npos);
}

}  // namespace
}  // namespace bw::rank
