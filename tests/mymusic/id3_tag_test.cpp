// Title and artist read from the tags of a player's MP3 files, each size in a
// tag being outside input: well-formed tags in every text encoding, the
// ID3v1 fallback, and tags whose sizes lie.
#include <gtest/gtest.h>

#include "Mp3Fixtures.h"
#include "mymusic/Id3Tag.h"

using namespace bw;
using namespace bw::test;

namespace {

const std::string kUtf16LeCafe = std::string("\xFF\xFE", 2) + std::string("C\0a\0f\0\xE9\0", 8) +
                                 std::string("\0\0", 2);
// "東京" in UTF-16BE, with a BOM for encoding 1.
const std::string kUtf16BeTokyo = std::string("\x67\x71\x4E\xAC", 4);
// U+1F3B5 (a musical note) as a surrogate pair, little-endian.
const std::string kUtf16LeNote = std::string("\xFF\xFE\x3C\xD8\xB5\xDF", 6);

TEST(Id3Tag, ReadsTitleAndArtistInEveryTagFormAndEncoding) {
    struct Case {
        const char* what;
        std::string file;
        std::string title, artist;
    };
    const std::string audio = silentFrame();
    const Case cases[] = {
        {"v2.3 Latin-1", id3v2(3, textFrame(3, "TIT2", 0, "Caf\xE9") + textFrame(3, "TPE1", 0, "Night Bus")) + audio,
         "Caf\xC3\xA9", "Night Bus"},
        {"v2.4 UTF-8",
         id3v2(4, textFrame(4, "TPE1", 3, "\xE5\xB0\x8F\xE6\x98\x8E") + textFrame(4, "TIT2", 3, "Ode")) + audio, "Ode",
         "\xE5\xB0\x8F\xE6\x98\x8E"},
        {"v2.3 UTF-16 with BOM", id3v2(3, textFrame(3, "TIT2", 1, kUtf16LeCafe)) + audio, "Caf\xC3\xA9", ""},
        {"v2.4 UTF-16 big-endian BOM", id3v2(4, textFrame(4, "TIT2", 1, "\xFE\xFF" + kUtf16BeTokyo)) + audio,
         "\xE6\x9D\xB1\xE4\xBA\xAC", ""},
        {"v2.4 UTF-16BE without BOM", id3v2(4, textFrame(4, "TPE1", 2, kUtf16BeTokyo)) + audio, "",
         "\xE6\x9D\xB1\xE4\xBA\xAC"},
        {"surrogate pair", id3v2(3, textFrame(3, "TIT2", 1, kUtf16LeNote)) + audio, "\xF0\x9F\x8E\xB5", ""},
        {"v1 only", audio + id3v1("Old Tape", "Cassette Kid"), "Old Tape", "Cassette Kid"},
        {"v1 fills what v2 lacks", id3v2(3, textFrame(3, "TIT2", 0, "New")) + audio + id3v1("Old", "Kid"), "New",
         "Kid"},
        {"first of several v2.4 values", id3v2(4, textFrame(4, "TIT2", 3, std::string("One\0Two", 7))) + audio, "One",
         ""},
        {"padding after the frames", id3v2(3, textFrame(3, "TIT2", 0, "Padded"), 512) + audio, "Padded", ""},
        {"control characters and spaces", id3v2(3, textFrame(3, "TIT2", 0, "  Tab\tbed\r\n ")) + audio, "Tabbed", ""},
        {"unknown encoding", id3v2(3, textFrame(3, "TIT2", 7, "???")) + audio, "", ""},
    };
    for (const Case& c : cases) {
        Id3Text t = Id3Tag::read(c.file);
        EXPECT_EQ(t.title, c.title) << c.what;
        EXPECT_EQ(t.artist, c.artist) << c.what;
    }
}

TEST(Id3Tag, SizesThatLieEndTheReadingWithoutReadingPastTheBytes) {
    struct Case {
        const char* what;
        std::string file;
        std::string title, artist;
    };
    const std::string title = textFrame(3, "TIT2", 0, "Kept");
    const Case cases[] = {
        // A frame claiming more than the tag holds: what came before it is kept.
        {"oversized frame", id3v2(3, title + textFrame(3, "TPE1", 0, "Lost", 100000)), "Kept", ""},
        {"frame size near 4 GB", id3v2(3, title + textFrame(3, "TPE1", 0, "Lost", 0xFFFFFF00LL)), "Kept", ""},
        {"v2.4 frame size not synchsafe", id3v2(4, std::string("TIT2\0\0\0\x80\0\0\x03x", 12)), "", ""},
        // The file ends inside the tag: the frames that are whole are read.
        {"tag cut off", id3v2(3, title + textFrame(3, "TPE1", 0, "Cut off artist")).substr(0, 40), "Kept", ""},
        {"tag size beyond the file", id3v2(3, title, 0, 50000000), "Kept", ""},
        {"empty frame", id3v2(3, std::string("TIT2\0\0\0\0\0\0", 10) + title), "Kept", ""},
        {"header only", std::string("ID3\x03\0\0", 6), "", ""},
        {"bad synchsafe tag size", std::string("ID3\x03\0\0\x80\0\0\0", 10) + title, "", ""},
        {"v1 too short", std::string("TAG") + std::string(60, 'x'), "", ""},
    };
    for (const Case& c : cases) {
        Id3Text t = Id3Tag::read(c.file);
        EXPECT_EQ(t.title, c.title) << c.what;
        EXPECT_EQ(t.artist, c.artist) << c.what;
    }
}

TEST(Id3Tag, LongTextIsCutOnACharacterBoundary) {
    std::string longTitle;
    for (int i = 0; i < 100; ++i) longTitle += "\xE6\x9D\xB1";  // 300 bytes of three-byte characters
    Id3Text t = Id3Tag::read(id3v2(4, textFrame(4, "TIT2", 3, longTitle)));
    ASSERT_LE(t.title.size(), Id3Tag::kMaxTextBytes);
    EXPECT_EQ(t.title.size() % 3, 0u);
    EXPECT_EQ(t.title, longTitle.substr(0, t.title.size()));
}

TEST(Id3Tag, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Id3Tag::decodeText(3, "a\xC3(b"), "a\xEF\xBF\xBD(b");
    EXPECT_EQ(Id3Tag::decodeText(3, "\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a lone surrogate
    EXPECT_EQ(Id3Tag::decodeText(3, "\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // an overlong slash
}

}  // namespace
