// Replays the fuzz entries over the seed inputs and a few hundred mutations
// of them, so every test run exercises the parsers of outside input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "FuzzEntries.h"
#include "config/SongEntity.h"
#include "profile/RecordText.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

using Entry = std::function<void(const uint8_t*, size_t)>;

// Reads every entry of the target's seed folder whole, in whatever order the directory yields
// them. A missing folder throws from the iterator instead of giving an empty list.
std::vector<std::string> seeds(const std::string& target) {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(std::string(BW_SOURCE_DIR) + "/fuzz/seeds/" + target)) {
        // Binary mode keeps zero bytes and line endings exactly as stored.
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out.push_back(s.str());
    }
    return out;
}

// The byte changes that break parsers most: structural characters, digits,
// separators, control and non-UTF-8 bytes, cuts and repeats.
std::string mutate(std::string s, std::mt19937& rng) {
    // The explicit length of 30 keeps the zero byte and the two bytes after it; built from the
    // bare literal, the string would end after the first 27 characters.
    static const std::string kBytes = std::string("[]{}\":,_&-.0123456789eE+ \\u\x00\xff\x80", 30);
    // Returns 0 for n == 0, which avoids a division by zero and keeps substr valid on a string
    // that earlier edits have emptied.
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        // Taken anew for each edit because the size changes. It may equal the size, so an insert
        // can append, and the resize below can only cut.
        size_t at = pick(s.size() + 1);
        switch (rng() % 5) {
            case 0:
                if (!s.empty()) s[pick(s.size())] = kBytes[pick(kBytes.size())];
                break;
            case 1: s.insert(at, 1, kBytes[pick(kBytes.size())]); break;
            case 2: s.erase(at, pick(8)); break;
            case 3: s.insert(at, s.substr(pick(s.size()), pick(16))); break;
            case 4: s.resize(at); break;
        }
    }
    return s;
}

void run(const Entry& entry, const std::string& input) {
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// Runs the seeds, then the extra inputs unchanged, then 300 mutations that take the seeds in turn;
// with three seeds, each is mutated 100 times. No result is checked, so a failure shows as a crash
// or an escaping exception.
void replay(const std::string& target, const Entry& entry, const std::vector<std::string>& extra) {
    std::vector<std::string> base = seeds(target);
    // Also guards the modulo by base.size() below.
    ASSERT_FALSE(base.empty());
    std::mt19937 rng(20240307);
    for (const auto& s : base) run(entry, s);
    for (const auto& s : extra) run(entry, s);
    for (int i = 0; i < 300; ++i) run(entry, mutate(base[static_cast<size_t>(i) % base.size()], rng));
}

// 1e400 exceeds a double, 3.5e38 a float and the twenty-digit id 64 bits, while the 20000 brackets
// test nesting depth. The last entry needs its length of 16 to keep the zero byte inside the
// quotes.
const std::vector<std::string> kHostileJson = {
    "",
    "[",
    "]",
    "[]",
    "null",
    "[null, 1, \"x\", []]",
    std::string(20000, '[') + std::string(20000, ']'),
    "[{\"song_id\": 1e400, \"Time\": -1e400, \"id\": 99999999999999999999, \"quality\": -0}]",
    "[{\"Time\": 3.5e38, \"probability\": 1e39, \"unlocktype\": \"1&&&&&&&&&&\"}]",
    "[{\"chest\": 4, \"probability\": -1}, {\"chest\": 4, \"probability\": 2}]",
    "[{\"songs_0\": \"99999999999_-1_\", \"songs_2\": \"_____\"}]",
    std::string("[{\"Other\": \"\0\"}]", 16),
};

TEST(FuzzEntries, TablesSurviveSeedsHostileTextAndMutations) {
    test::TestGame game;
    replay("tables", bw::fuzz::tableText, kHostileJson);
}

TEST(FuzzEntries, BeatMapsSurviveSeedsHostileTextAndMutations) {
    test::TestGame game;
    // A new beat-map seed must hold exactly three elements, or this check fails.
    for (const auto& s : seeds("beatmap")) EXPECT_EQ(SongEntity::parseSongText(s).size(), 3u);
    replay("beatmap", bw::fuzz::beatMapText, kHostileJson);
}

TEST(FuzzEntries, RecordStringsSurviveSeedsHostileTextAndMutations) {
    for (const auto& s : seeds("records")) EXPECT_TRUE(RecordText::split(s, 5) || RecordText::split(s, 2)) << s;
    replay("records", bw::fuzz::recordText,
           {"", "_", "-", "-0_-0", "2147483648_1", "-2147483649_0", std::string(5000, '9'), std::string("1\0_2", 4)});
}

}  // namespace
