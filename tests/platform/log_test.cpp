// The log: files that rotate instead of growing without end, and outside text cut
// down to a printable excerpt before it reaches a line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

TEST(LogExcerpt, OutsideTextKeepsAtMostTheLimitOfPrintableCharacters) {
    struct Case {
        std::string text;
        std::string excerpt;
    };
    const Case cases[] = {
        {"", ""},
        {"Service Unavailable", "Service Unavailable"},
        {std::string(4096, '\0'), ""},
        {"<h1>502</h1>\r\n\t<p>Bad\x1b[31m gateway</p>\n\n", "<h1>502</h1> <p>Bad[31m gateway</p>"},
        {"caf\xc3\xa9 \xff\xfe ok", "caf ok"},
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(201, 'a'), std::string(200, 'a') + "..."},
        {std::string(3000, '\0') + std::string(500, 'b'), std::string(200, 'b') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excerpt);
        std::string got = printableExcerpt(c.text);
        EXPECT_EQ(got, c.excerpt);
        for (char ch : got) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e);
    }
    EXPECT_EQ(printableExcerpt("abcdef", 3), "abc...");
}

TEST(LogFile, AFileThatReachesTheCapStepsAsideOnceAndTheLogStartsOver) {
    fs::path dir = fs::temp_directory_path() / ("bw-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "logs/beatway.log").string();
    // A file left at the cap by an earlier launch steps aside at once.
    fs::create_directories(dir / "logs");
    std::ofstream(path) << std::string(Log::kFileCap, 'o');
    std::ofstream(path + ".1") << "oldest";
    Log::setStderr(false);
    ASSERT_TRUE(Log::addFile(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fs::file_size(path + ".1"), Log::kFileCap);

    const std::string line(999, 'x');  // 1000 bytes with its line break
    const uintmax_t lines = Log::kFileCap / 1000 + 50;
    for (uintmax_t i = 0; i < lines; ++i) Log::info(line);
    Log::info("after the cap");
    Log::closeFiles();
    Log::setStderr(true);

    // Two files at most: the one before holds the first cap's worth, the log what came after.
    uintmax_t older = fs::file_size(path + ".1"), now = fs::file_size(path);
    EXPECT_GE(older, Log::kFileCap);
    EXPECT_LT(older, Log::kFileCap + 1000);
    EXPECT_EQ(older + now, lines * 1000 + 14);
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("after the cap\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".2"));
    fs::remove_all(dir);
}

}  // namespace
