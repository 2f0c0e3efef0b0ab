// Splitting score lines into words and reading the values in them.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace songsmith {

class Words {
public:
    // The whitespace-separated words of `line`, without its comment (from a word starting with "#").
    static std::vector<std::string> split(std::string_view line);
    // The parts of `text` between `sep` characters (empty parts kept).
    static std::vector<std::string> splitAt(std::string_view text, char sep);
    // "key=value" as a pair; throws ScoreError without "=" or with an empty side.
    static std::pair<std::string, std::string> keyValue(const std::string& word);
    // A finite decimal number; throws ScoreError naming `what` otherwise.
    static double number(const std::string& text, const std::string& what);
    // A whole number; throws ScoreError naming `what` otherwise.
    static int integer(const std::string& text, const std::string& what);
    // "on"/"off" (also yes/no, 1/0); throws ScoreError otherwise.
    static bool flag(const std::string& text, const std::string& what);
};

}  // namespace songsmith
