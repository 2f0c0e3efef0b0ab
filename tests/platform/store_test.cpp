/*
 * Runs the key-value store against real files in a scratch folder, first with ordinary reads and
 * writes, then with files that cannot be created, written or read. A store can end up saving in
 * the file it was given, saving in a fresh file beside it, or keeping the session in memory, and
 * isSaving() and path() tell these apart. Tests of what lasts close one store by leaving its scope
 * and open a second on the same path. Captured log lines show that the player's data is never
 * given up silently.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "NoFileGrowth.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

using namespace bw;
using bw::test::NoFileGrowth;
namespace fs = std::filesystem;

namespace {

// Provides a folder per test and the path of a store inside it. The file itself is not created
// here, so a test decides whether the store starts new or finds something in its place.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bw-store-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "store.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, EachKeyHoldsOneKindAndOtherKindsReadAsDefault) {
    KeyValueStore s(path);
    ASSERT_TRUE(s.isOpen());
    s.setInt("a", 5);
    s.setFloat("b", 2.5f);
    s.setString("c", "x_y");
    EXPECT_EQ(s.getInt("a", -1), 5);
    EXPECT_FLOAT_EQ(s.getFloat("b", 0), 2.5f);
    EXPECT_EQ(s.getString("c", ""), "x_y");
    // Reading another kind, or a missing key, answers the caller's default.
    EXPECT_EQ(s.getInt("b", -1), -1);
    EXPECT_EQ(s.getString("a", "d"), "d");
    EXPECT_FLOAT_EQ(s.getFloat("c", 9), 9);
    EXPECT_EQ(s.getInt("missing", 7), 7);
    // Keys are case-sensitive; a later write of another kind replaces the value.
    EXPECT_EQ(s.getInt("A", 0), 0);
    s.setString("a", "now text");
    EXPECT_EQ(s.getInt("a", -1), -1);
    EXPECT_EQ(s.getString("a", ""), "now text");
}

TEST_F(StoreTest, ValuesSurviveReopenAndDeleteAllEmptiesTheStore) {
    {
        // The inner scope closes this store before the second one opens the file, so the values
        // below can only come from disk.
        KeyValueStore s(path);
        s.setInt("jinbi", 120);
        s.setString("1004", "1004_1_0_3_900");
        // Bytes outside ASCII have to come back unchanged. The space before "car" also ends the
        // last hex escape; without it the letters c and a would be read as more hex digits.
        s.setString("emoji", "\xF0\x9F\x9A\x97 car");
    }
    KeyValueStore s(path);
    EXPECT_EQ(s.getInt("jinbi", 0), 120);
    EXPECT_EQ(s.getString("1004", ""), "1004_1_0_3_900");
    EXPECT_EQ(s.getString("emoji", ""), "\xF0\x9F\x9A\x97 car");
    EXPECT_EQ(s.keyCount(), 3);
    s.deleteAll();
    EXPECT_EQ(s.keyCount(), 0);
    EXPECT_EQ(s.getInt("jinbi", -1), -1);
}

TEST_F(StoreTest, KeysThatLookLikeSqlAreJustKeys) {
    KeyValueStore s(path);
    // Pasted into a statement as text, the quote would end the literal and the rest would run as
    // SQL. The second key shows that the table is still there afterwards.
    std::string evil = "x'); DROP TABLE kv; --";
    s.setInt(evil, 1);
    s.setInt("other", 2);
    EXPECT_EQ(s.getInt(evil, 0), 1);
    EXPECT_EQ(s.getInt("other", 0), 2);
}

// Reads the file in binary so that comparisons are byte for byte. A file that cannot be opened
// gives an empty string.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreTest, AStoreWithNowhereToOpenKeepsTheSessionsWritesInMemoryOnly) {
    LogCapture log;
    std::string missing = (dir / "no/such/folder/store.db").string();
    KeyValueStore s(missing);
    // Open and saving are separate questions: the store answers reads and writes for the session
    // although nothing reaches a disk. It also does not create the missing folders, as the check
    // on "no" shows.
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.isSaving());
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a", 3), 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_TRUE(log.contains("nothing of " + missing + " can be read"));
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsStillReadAndItsFileIsLeftAsItWas) {
    {
        KeyValueStore s(path);
        s.setInt("jinbi", 5555);
        s.setString("1004", "1004_1_0_3_900");
    }
    // Taken after the store above has closed, so whatever closing writes is already in the
    // snapshot.
    std::string before = bytesOf(path);
    LogCapture log;
    {
        // Declared before the store and so destroyed after it, which keeps the limit in force
        // while the store closes as well.
        NoFileGrowth full;
        KeyValueStore s(path);
        EXPECT_FALSE(s.isSaving());
        EXPECT_EQ(s.path(), path);
        EXPECT_EQ(s.getInt("jinbi", 0), 5555);
        EXPECT_EQ(s.getString("1004", ""), "1004_1_0_3_900");
        // This session's changes are answered, but go nowhere.
        s.setInt("jinbi", 5600);
        s.deleteKey("1004");
        EXPECT_EQ(s.getInt("jinbi", 0), 5600);
        EXPECT_FALSE(s.hasKey("1004"));
    }
    EXPECT_TRUE(log.contains("cannot open " + path + " for writing"));
    EXPECT_TRUE(log.contains(path + " is read as it is"));
    EXPECT_EQ(bytesOf(path), before);
    // The old file can still be read, so no fresh store is started beside it; that is kept for
    // files that cannot be read at all.
    EXPECT_FALSE(fs::exists(KeyValueStore::freshPathFor(path)));
    // With the limit gone the store saves again and finds 5555, not the 5600 of the session that
    // could not write.
    KeyValueStore again(path);
    EXPECT_TRUE(again.isSaving());
    EXPECT_EQ(again.getInt("jinbi", 0), 5555);
}

TEST_F(StoreTest, AWriteTheDiskRefusesMovesTheSessionIntoMemoryOnce) {
    KeyValueStore s(path);
    s.setInt("jinbi", 10);
    ASSERT_TRUE(s.isSaving());
    LogCapture log;
    {
        // Large enough to outgrow what the WAL already holds.
        NoFileGrowth full;
        // One mebibyte, 1048576 bytes. This write meets the refusal and has to survive it, since
        // the value is read back in full below. The next setInt then goes straight to memory.
        s.setString("big", std::string(1 << 20, 'x'));
        s.setInt("jinbi", 20);
    }
    // The limit has been lifted by now, but the session stays in memory: it does not try the file
    // again.
    EXPECT_FALSE(s.isSaving());
    EXPECT_EQ(s.getString("big", "").size(), 1u << 20);
    EXPECT_EQ(s.getInt("jinbi", 0), 20);
    // Two writes were made under the limit, yet the player is told once.
    EXPECT_EQ(log.count("cannot be saved in " + path), 1);
    EXPECT_EQ(log.count("failed"), 0);
}

TEST_F(StoreTest, AnUnreadableStoreIsKeptAndAFreshOneBesideItCarriesTheProgressFromThenOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"corrupt file", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(8192, '\x5a'); }},
        {"folder in its place",
         [](const fs::path& p) {
             fs::create_directories(p);
             std::ofstream(p / "keep.txt") << "mine";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder. Otherwise the second case would find the fresh
        // store of the first and its key count would not be 0.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        std::string fresh = KeyValueStore::freshPathFor(path);
        EXPECT_EQ(fs::path(fresh), dir / "store-fresh.db");
        LogCapture log;
        {
            KeyValueStore s(path);
            EXPECT_TRUE(s.isSaving());
            EXPECT_EQ(s.path(), fresh);
            EXPECT_EQ(s.keyCount(), 0);
            s.setInt("jinbi", 42);
        }
        EXPECT_EQ(log.count(path + " cannot be read; it is kept as it is and the store goes on in " + fresh), 1);
        // What was there is untouched, and the next launch finds this session's progress.
        if (fs::is_directory(path))
            EXPECT_EQ(bytesOf(fs::path(path) / "keep.txt"), "mine");
        else
            EXPECT_EQ(bytesOf(path), std::string(8192, '\x5a'));
        // Opened by the original path, which is still unreadable. The store has to find its way to
        // the fresh file again and pick up the 42 saved there.
        KeyValueStore next(path);
        EXPECT_EQ(next.getInt("jinbi", 0), 42);
    }
}

}  // namespace
