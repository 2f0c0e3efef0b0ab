// The stored form of records, read and written.
#include <gtest/gtest.h>

#include "profile/LocalCarData.h"
#include "profile/LocalSongData.h"
#include "profile/LocalStickerData.h"
#include "profile/RecordText.h"

using namespace bw;

namespace {

// Checks the strict splitting of record text into 32-bit integers and, on top of it, the record
// types that write and read such text. A split succeeds only when the count matches and each field
// is plain decimal digits with an optional minus.
TEST(RecordText, SplitsExactlyTheRightNumberOfDecimalIntegers) {
    struct Case {
        const char* text;
        size_t count;
        bool ok;
    };
    const Case cases[] = {
        {"1004_1_0_3_9800", 5, true}, {"-5_0", 2, true},  {"2147483647_-2147483648", 2, true},
        {"1_2_3", 2, false},          {"1", 2, false},    {"", 1, false},
        {"1__2", 3, false},           {"_1_2", 2, false}, {"1_2_", 2, false},
        {"1_+2", 2, false},           {"1_ 2", 2, false}, {"1_2147483648", 2, false},
        {"1_2.0", 2, false},          {"-_1", 2, false},  {"1_0x10", 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordText::split(c.text, c.count).has_value(), c.ok) << c.text;
    // Leading zeros are accepted and read as decimal.
    EXPECT_EQ(*RecordText::split("-5_007", 2), (std::vector<int32_t>{-5, 7}));
}

TEST(RecordText, RecordsRoundTripThroughTheirStoredFormAndKeys) {
    LocalCarData car(3);
    car.isUnlock = 1;
    car.paint = 12;
    EXPECT_EQ(car.toStored(), "3_1_12_1_1");
    // Cars and stickers carry a prefix, while a song's key is its bare id, so equal ids do not
    // collide.
    EXPECT_EQ(LocalCarData::keyOf(3), "car_3");
    EXPECT_EQ(LocalSongData::keyOf(1004), "1004");
    EXPECT_EQ(LocalStickerData::keyOf(9), "sticker_9");
    std::optional<LocalSongData> song = LocalSongData::fromStored("1004_1_1_3_-1");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->toStored(), "1004_1_1_3_-1");
    // A sticker record has two fields, so three are refused.
    EXPECT_FALSE(LocalStickerData::fromStored("9_1_0"));
}

}  // namespace
