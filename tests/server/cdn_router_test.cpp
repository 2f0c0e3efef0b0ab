// What the content server answers for each kind of request target, without a network.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "CdnRouter.h"
#include "CdnSignature.h"
#include "support/TestGame.h"

namespace bw::cdn {
namespace {
namespace fs = std::filesystem;
using std::chrono::system_clock;

const std::string kKey = "qwertyui";
// The two stamps lie on either side of the clock that get() passes on: 2099-12-31 23:59 is still
// to come and 2020-01-01 00:00 is over.
const std::string kFuture = "209912312359";
const std::string kPast = "202001010000";

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Signs the path exactly as given, dots included, so a case can pair a correct signature with a
// path that must still be refused.
std::string signedTarget(const std::string& stamp, const std::string& path, const std::string& key = kKey) {
    return "/" + stamp + "/" + signatureOf(key, stamp, path) + path;
}

class CdnRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is a subfolder of the temporary folder, which leaves room for a file that is
        // really outside it.
        root = fs::path(dir.path()) / "root";
        writeFile(root / "velkamore/car/song_a.mp3", "ID3 audio");
        writeFile(root / "velkamore/car/song_a.json", "[]");
        writeFile(fs::path(dir.path()) / "secret.mp3", "outside");
        // This is what /velkamore/car/../secret.mp3 resolves to. Both secret files exist, so a
        // router that followed the dots would find something to serve, and a 403 cannot be
        // mistaken for a missing file.
        writeFile(root / "velkamore/secret.mp3", "above the folder");
        fs::create_symlink(fs::path(dir.path()) / "secret.mp3", root / "velkamore/car/link.mp3");
    }
    // Builds a new router for each call, so a test can change the key without touching the others.
    // The time is the real clock; the expiry test passes its own.
    CdnAnswer get(const std::string& target, const std::string& key = kKey, const std::string& method = "GET") {
        return CdnRouter(root.string(), key).route(method, target, system_clock::now());
    }
    test::TempDir dir;
    fs::path root;
};

TEST_F(CdnRouterTest, AnswersEachTargetWithItsStatus) {
    struct Case {
        std::string target;
        int status;
    };
    // A well-formed path with no file behind it gets 404, and a path that is malformed or leads
    // away gets 403. The stamp 20991231235 has only 11 digits, so the target does not count as
    // signed at all and gets 404 despite its matching signature. The calendar stamps all lie in
    // the future, so their 403 cannot come from expiry: month 13, month 0, April 31, hour 24 and
    // minute 60 do not exist. 2096 divides by 4 and not by 100, so its February 29 is good.
    const Case cases[] = {
        {"/velkamore/car/song_a.mp3", 200},
        {"/velkamore/car/song_a.mp3?1700000000", 200},
        {"/velkamore/car/missing.mp3", 404},
        {"/velkamore/car/song_a.json", 404},  // beat maps only under the signed form
        {"/velkamore/car/../secret.mp3", 403},
        {"/velkamore/car/%2e%2e/secret.mp3", 403},
        {"/velkamore/car/%2E%2E%2Fsecret.mp3", 403},
        {"/velkamore/car/..%5csecret.mp3", 403},
        {"/velkamore/car/sub/song_a.mp3", 403},
        {"/velkamore/car/bad%zz.mp3", 403},
        {"/velkamore/car/link.mp3", 403},  // a link that leads out of the root
        {signedTarget(kFuture, "/velkamore/car/song_a.json"), 200},
        {signedTarget(kFuture, "/velkamore/car/song_a.json") + "?1700000000", 200},
        {signedTarget(kFuture, "/velkamore/car/missing.json"), 404},
        {signedTarget(kPast, "/velkamore/car/song_a.json"), 403},
        {signedTarget(kFuture, "/velkamore/car/song_a.json", "otherkey"), 403},
        {"/" + kFuture + "/" + signatureOf(kKey, kFuture, "/velkamore/car/song_a.mp3") + "/velkamore/car/song_a.json",
         403},
        {"/" + kFuture + "/" + std::string(32, 'A') + "/velkamore/car/song_a.json", 403},
        {signedTarget(kFuture, "/velkamore/car/../secret.mp3"), 403},  // a valid signature does not open a way out
        {"/20991231235/" + signatureOf(kKey, "20991231235", "/velkamore/car/song_a.json") +
             "/velkamore/car/song_a.json",
         404},
        {"/", 404},
        {"/velkamore/", 404},
        // Stamps that are no minute of the calendar, each signed with the right key.
        {signedTarget("209913010000", "/velkamore/car/song_a.json"), 403},
        {signedTarget("999999999999", "/velkamore/car/song_a.json"), 403},
        {signedTarget("209900010000", "/velkamore/car/song_a.json"), 403},
        {signedTarget("209904310000", "/velkamore/car/song_a.json"), 403},
        {signedTarget("209912320000", "/velkamore/car/song_a.json"), 403},
        {signedTarget("209912312400", "/velkamore/car/song_a.json"), 403},
        {signedTarget("209912312360", "/velkamore/car/song_a.json"), 403},
        {signedTarget("210002290000", "/velkamore/car/song_a.json"), 403},  // 2100 is no leap year
        {signedTarget("209602290000", "/velkamore/car/song_a.json"), 200},
        {signedTarget("240002291200", "/velkamore/car/song_a.json"), 200},  // 2400 is
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.target).status, c.status) << c.target;
}

TEST_F(CdnRouterTest, ServedFilesCarryTheirPathAndType) {
    CdnAnswer audio = get("/velkamore/car/song_a.mp3");
    ASSERT_EQ(audio.status, 200);
    // Compares the files themselves and not the text of the paths, so another spelling of the same
    // path passes.
    EXPECT_TRUE(fs::equivalent(audio.file, root / "velkamore/car/song_a.mp3"));
    EXPECT_EQ(audio.contentType, "audio/mpeg");
    CdnAnswer map = get(signedTarget(kFuture, "/velkamore/car/song_a.json"));
    ASSERT_EQ(map.status, 200);
    EXPECT_EQ(map.contentType, "application/json");
}

TEST_F(CdnRouterTest, OnlyGetAndHeadAreServed) {
    EXPECT_EQ(get("/velkamore/car/song_a.mp3", kKey, "HEAD").status, 200);
    EXPECT_EQ(get("/velkamore/car/song_a.mp3", kKey, "POST").status, 405);
    EXPECT_EQ(get("/velkamore/car/song_a.mp3", kKey, "DELETE").status, 405);
}

TEST_F(CdnRouterTest, WithoutAKeyEverySignedRequestIsRefused) {
    // The target is signed with the same key the router is given, so the refusal does not come
    // from a mismatch. Audio needs no signature and is still served.
    EXPECT_EQ(get(signedTarget(kFuture, "/velkamore/car/song_a.json", ""), "").status, 403);
    EXPECT_EQ(get("/velkamore/car/song_a.mp3", "").status, 200);
}

TEST_F(CdnRouterTest, TheLogPathHidesStampAndSignature) {
    std::string target = signedTarget(kFuture, "/velkamore/car/song_a.json");
    // The query must be gone from the logged path, as well as the stamp and the signature.
    CdnAnswer a = get(target + "?123");
    EXPECT_EQ(a.logPath, "/*/*/velkamore/car/song_a.json");
    EXPECT_EQ(get("/velkamore/car/song_a.mp3?9").logPath, "/velkamore/car/song_a.mp3");
}

TEST_F(CdnRouterTest, AStampExpiresAtItsMinute) {
    // The time is handed to route(), so the test does not depend on the clock. A stamp holds
    // through its whole minute: 59 seconds later it is 23:59:59 and still that minute, while 60
    // seconds later the current stamp is 210001010000, which is past it.
    auto t = system_clock::from_time_t(4102444740);  // 2099-12-31 23:59:00 UTC
    EXPECT_EQ(CdnRouter::stampOf(t), "209912312359");
    CdnRouter router(root.string(), kKey);
    std::string target = signedTarget("209912312359", "/velkamore/car/song_a.json");
    EXPECT_EQ(router.route("GET", target, t + std::chrono::seconds(59)).status, 200);
    EXPECT_EQ(router.route("GET", target, t + std::chrono::seconds(60)).status, 403);
}

TEST(CdnSignatureTest, DigestAndComparisons) {
    // These are well-known MD5 results, so they check the digest independently of the code that
    // signs.
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(isStamp("209912312359"));
    // A stamp is exactly 12 digits: this one has a letter in the last place and the next has 13. A
    // digest is exactly 32 hex digits in lower case.
    EXPECT_FALSE(isStamp("20991231235x"));
    EXPECT_FALSE(isStamp("2099123123590"));
    EXPECT_TRUE(isDigestHex(std::string(32, 'f')));
    EXPECT_FALSE(isDigestHex(std::string(32, 'F')));
    EXPECT_FALSE(isDigestHex(std::string(31, 'f')));
}

}  // namespace
}  // namespace bw::cdn
