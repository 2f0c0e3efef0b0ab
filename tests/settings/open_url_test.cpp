// Which addresses the game hands to the system's opener.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/OpenUrl.h"

using namespace bw;

namespace {

TEST(OpenUrl, OnlyWebAndStoreAddressesPassTheCheck) {
    struct Case {
        std::string url;
        bool ok;
    };
    // The accepted rows show that upper case in the scheme is fine and that market is allowed
    // beside http and https. The refused ones include schemes with nothing after them and a space
    // or control character in any place. The row with a null byte states its length of 26, since a
    // plain literal would end at that byte and arrive as a good address.
    const Case cases[] = {
        {"https://beatway.example/privacy", true},
        {"http://beatway.example/terms?lang=RU", true},
        {"HTTPS://beatway.example/", true},
        {"market://details?id=com.beatway.game", true},
        {"https://", false},
        {"market://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://beatway.example/", false},
        {"httpsx://beatway.example/", false},
        {" https://beatway.example/", false},
        {"https://beatway.example/a b", false},
        {"https://beatway.example/\n--version", false},
        {std::string("https://beatway.example/\0x", 26), false},
        {"https://beatway.example/\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

TEST(OpenUrl, ARefusedAddressIsLoggedAndAnAcceptedOneOnlyLoggedWithoutAWindow) {
    // Created before the calls so that it holds their lines.
    LogCapture log;
    EXPECT_FALSE(openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("openUrl: refused 'file:///etc/passwd'"));
    EXPECT_TRUE(openUrl("https://beatway.example/privacy"));
    EXPECT_TRUE(log.contains("openUrl (headless): https://beatway.example/privacy"));
}

}  // namespace
