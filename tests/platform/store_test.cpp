/*
 * Exercises KeyValueStore against a real file in a temporary folder: typed reads with defaults,
 * persistence across reopening, odd keys and a path that cannot be opened. Each test opens its own
 * store on the fixture's path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/KeyValueStore.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("bw-store-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "store.db").string();
    }
    // Stores are locals of the test body, so they are already destroyed when the folder is
    // removed.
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
    // The text replaced the 5 stored earlier, so an integer read now falls back to -1.
    EXPECT_EQ(s.getInt("a", -1), -1);
    EXPECT_EQ(s.getString("a", ""), "now text");
}

TEST_F(StoreTest, ValuesSurviveReopenAndDeleteAllEmptiesTheStore) {
    {
        // The inner scope destroys this store before the second one opens the same file.
        KeyValueStore s(path);
        s.setInt("jinbi", 120);
        s.setString("1004", "1004_1_0_3_900");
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
    // The quote and bracket would end a SQL literal if the key were pasted into a statement; the
    // read of "other" shows the table is still there.
    std::string evil = "x'); DROP TABLE kv; --";
    s.setInt(evil, 1);
    s.setInt("other", 2);
    EXPECT_EQ(s.getInt(evil, 0), 1);
    EXPECT_EQ(s.getInt("other", 0), 2);
}

TEST_F(StoreTest, UnopenableStoreAnswersDefaultsAndDropsWrites) {
    // The fixture creates only dir, so the parent folders of this path do not exist.
    KeyValueStore s((dir / "no/such/folder/store.db").string());
    EXPECT_FALSE(s.isOpen());
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a", 3), 3);
}

}  // namespace
