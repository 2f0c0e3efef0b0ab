// The asset check: a scratch assets folder with one planted fault per file is
// reported line by line (and its sound file not at all), and the shipped assets
// have nothing to report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "boot/AssetCheck.h"

namespace bw {
namespace {

// Plants known faults in a temporary assets folder, runs the asset check over it and compares the
// lines it returns with the expected text, then runs the same check over the shipped assets. The
// scratch folder's files must be on disk before run() is called, since the check reads them from
// there. Expected lines are looked up in the joined report, so a test fails when one is missing
// but not when extra lines appear, except for the two sound templates. Both tests register the
// component types first.
class Scratch {
public:
    Scratch() {
        std::random_device rd;
        // create_directory returns false when the folder already exists, so another random name is
        // drawn until the folder is a new one. Leftovers of an earlier run therefore cannot mix
        // into the report.
        do {
            root_ = std::filesystem::temp_directory_path() / ("beatway-assets-" + std::to_string(rd()));
        } while (!std::filesystem::create_directory(root_));
    }
    ~Scratch() {
        // With an error code remove_all does not throw, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root_ / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next write or the check. Binary mode keeps the PNG bytes unchanged.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    // The header of a w x h PNG: all the check reads of an image.
    void writePng(const std::string& rel, int w, int h) const {
        // The length is given because the literal holds zero bytes; without it the string would
        // end at the first one.
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Width and height go out as four bytes, highest first: 64 becomes 0, 0, 0, 64.
        for (int v : {w, h})
            for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xff);
        write(rel, b + std::string("\x08\x06\0\0\0", 5));
    }
    std::string path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

// A newline ends each line, so a search for the expected text plus "\n" cannot match a line that
// merely starts with it.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(AssetCheck, ReportsEachPlantedFaultAndNothingOfTheSoundTemplate) {
    AssetCheck::registerComponentTypes();
    Scratch dir;
    dir.write("Atlas/ui.json",
              R"({"width": 64, "height": 32, "sprites": [{"name": "ok", "x": 0, "y": 0, "w": 32, "h": 32}]})");
    dir.writePng("Atlas/ui.png", 64, 32);
    // No size is given here, so the needed size comes from the sprite: 0 + 64 each way, more than
    // the 32x32 image below.
    dir.write("Atlas/small.json", R"({"sprites": [{"name": "big", "x": 0, "y": 0, "w": 64, "h": 64}]})");
    dir.writePng("Atlas/small.png", 32, 32);
    // The two borders of 4 use up the sprite's 8 pixels and leave no middle.
    dir.write("Atlas/bad.json",
              R"({"sprites": [{"name": "b", "x": 0, "y": 0, "w": 8, "h": 8, "border": [4, 0, 4, 0]}]})");
    // Puts the components on a child named icon, which is why the expected lines say (icon).
    auto node = [](const std::string& components) {
        return R"({"name": "root", "children": [{"name": "icon", "components": [)" + components + "]}]}";
    };
    dir.write("Prefabs/Good.json", node(R"({"type": "Rect", "size": [10, 10]}, {"type": "Image", "sprite": "ui/ok"})"));
    // Both paths are sound: inner/icon starts at the root k and reaches the icon that comes from
    // Prefabs/Good, while the path inside inner starts at inner itself.
    dir.write("Prefabs/Kid.json", R"({"name": "k", "components": [{"type": "ScrollList", "content": "inner/icon"}],
        "children": [{"name": "inner", "base": "Prefabs/Good", "components": [{"type": "ScrollList", "content": "icon"}]}]})");
    struct Plant {
        const char* file;
        std::string text;
        const char* line;
    } plants[] = {
        {"Prefabs/Sprite", node(R"({"type": "Image", "sprite": "ui/gone"})"),
         "Prefabs/Sprite (icon) Image.sprite: atlas ui has no sprite 'gone'"},
        {"Prefabs/NoAtlas", node(R"({"type": "Image", "sprite": "nowhere/x"})"),
         "Prefabs/NoAtlas (icon) Image.sprite: missing atlas Atlas/nowhere"},
        {"Prefabs/Picture", node(R"({"type": "Image", "sprite": "Images/Lesson/none"})"),
         "Prefabs/Picture (icon) Image.sprite: missing picture Images/Lesson/none.png"},
        {"Prefabs/Base", R"({"base": "Prefabs/Nope", "name": "b"})", "Prefabs/Base: base Prefabs/Nope cannot be read"},
        {"Prefabs/ChildBase", R"({"name": "c", "children": [{"name": "x", "base": "Prefabs/Gone"}]})",
         "Prefabs/ChildBase: child base Prefabs/Gone cannot be read"},
        {"Prefabs/Type", node(R"({"type": "NoSuchScript"})"),
         "Prefabs/Type (icon): unknown component type 'NoSuchScript'"},
        {"Prefabs/Field", node(R"({"type": "Image", "spirte": "ui/ok"})"),
         "Prefabs/Field (icon): Image has no field 'spirte'"},
        {"Prefabs/Clip", node(R"({"type": "Animator", "clips": ["Animations/Car/Nope"]})"),
         "Prefabs/Clip (icon) Animator.clips: missing Animations/Car/Nope.json"},
        {"Prefabs/Key", node(R"({"type": "LanguageComponent", "key": "no_such_key"})"),
         "Prefabs/Key (icon) LanguageComponent.key: no language key 'no_such_key' in datas/language"},
        // Node paths resolve from the template root, and inside a child made from a base, from that child.
        {"Prefabs/Ref", node(R"({"type": "Slider", "fill": "icon/bar", "handle": "icon"})"),
         "Prefabs/Ref (icon) Slider.fill: no node 'icon/bar' in the template"},
        {"Prefabs/BaseRef",
         R"({"name": "r", "children": [{"name": "inner", "base": "Prefabs/Good",
             "components": [{"type": "ScrollList", "content": "inner"}]}]})",
         "Prefabs/BaseRef (inner) ScrollList.content: no node 'inner' in the template"},
        {"Scenes/Broken", "{\"name\": ", "Scenes/Broken: Scenes/Broken is not a template (a JSON object)"},
    };
    for (const Plant& p : plants) dir.write(std::string(p.file) + ".json", p.text);
    dir.write("datas/language.json", R"([{"key": "play", "US": "Play"}])");
    // One row gives several lines: it lacks hp, and its id 40 has neither an icon atlas nor a
    // template. Rows are counted from 1.
    dir.write("datas/car.json", R"([{"id": 40, "unlocktype": "1&0&0&0", "name": "X", "quality": 1}])");

    AssetCheck check(dir.path());
    std::vector<std::string> lines = check.run();
    std::string all = joined(lines);
    for (const Plant& p : plants)
        EXPECT_NE(all.find(std::string(p.line) + "\n"), std::string::npos) << p.line << "\n" << all;
    // Faults outside the templates. The "code:" lines name assets that no scratch file mentions.
    for (const char* line : {"Atlas/small.png: the image is 32x32, smaller than the 64x64 its index needs",
                             "Atlas/bad.json: not a sprite index (name, x, y, w, h and a border that leaves a middle)",
                             "datas/car.json row 1: field 'hp' missing or of the wrong kind",
                             "datas/car car 40: an id outside 1-36 has no icon atlas",
                             "datas/car car 40: missing template Prefabs/Car/Car40", "code: missing atlas Atlas/main",
                             "code: missing audio clip Audios/tap (.wav or .mp3)"})
        EXPECT_NE(all.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << all;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("Prefabs/Good"), std::string::npos) << l;
        EXPECT_EQ(l.find("Prefabs/Kid"), std::string::npos) << l;
    }
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(AssetCheck::runCommand(dir.path() + "/no-such-folder"), 1);
}

TEST(AssetCheck, TheShippedAssetsHaveNothingMissingOrMalformed) {
    AssetCheck::registerComponentTypes();
    AssetCheck check(std::string(BW_SOURCE_DIR) + "/assets");
    const auto& lines = check.run();
    EXPECT_TRUE(lines.empty()) << lines.size() << " problems:\n" << joined(lines);
    // Keeps an empty result from passing when the check looked at next to nothing.
    EXPECT_GT(check.checkedCount(), 500u);
}

}  // namespace
}  // namespace bw
