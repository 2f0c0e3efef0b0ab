// The sprite atlases: each index fits its image and the engine accepts it, and the
// sprites that tables, templates and screens name by string are all there.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "ContentFiles.h"
#include "platform/assets/Atlas.h"

using namespace bw::content;

namespace {

// Only .json files directly inside Atlas are listed, by stem: "car1.json" gives "car1". An image
// without an index is therefore not checked.
std::vector<std::string> shippedAtlases() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(assetPath("Atlas")))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory iteration order is unspecified, so the names are sorted to make failures come in
    // the same order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Walks a parsed template depth first and adds the non-empty strings found under a "sprite" key at
// whatever depth. Scalars and a discarded value are neither object nor array, so they add nothing.
void collectSprites(const Json& j, std::set<std::string>& refs) {
    if (j.is_object()) {
        auto s = j.find("sprite");
        // An empty name is left out because the template test asserts the atlas/sprite pattern on
        // what lands here, and an empty string would stop it.
        if (s != j.end() && s->is_string() && !s->get<std::string>().empty()) refs.insert(s->get<std::string>());
        for (const auto& [_, v] : j.items()) collectSprites(v, refs);
    } else if (j.is_array()) {
        for (const Json& v : j) collectSprites(v, refs);
    }
}

}  // namespace

TEST(ContentAtlas, EveryIndexFitsItsImageWithoutOverlaps) {
    std::vector<std::string> atlases = shippedAtlases();
    // Without this an empty Atlas folder would pass, since the loop would check nothing.
    ASSERT_FALSE(atlases.empty());
    for (const std::string& name : atlases) {
        SCOPED_TRACE(name);
        std::string text = readText(assetPath("Atlas/" + name + ".json"));
        // With exceptions turned off, broken JSON comes back as a discarded value, which fails
        // is_object() on the next line. The raw text is kept because the engine parses it again
        // below.
        Json index = Json::parse(text, nullptr, false);
        ASSERT_TRUE(index.is_object() && index.contains("sprites") && index["sprites"].is_array());
        auto [w, h] = pngSize(assetPath("Atlas/" + name + ".png"));
        ASSERT_GT(w, 0) << "no PNG beside the index";
        // A missing width reads as 0, which cannot match because w is already known to be above 0.
        EXPECT_EQ(index.value("width", 0), w);
        EXPECT_EQ(index.value("height", 0), h);
        struct Rect {
            std::string name;
            int x, y, w, h;
        };
        std::vector<Rect> rects;
        for (const Json& s : index["sprites"]) {
            Rect r{s.at("name").get<std::string>(), s.at("x").get<int>(), s.at("y").get<int>(), s.at("w").get<int>(),
                   s.at("h").get<int>()};
            // Far edges are exclusive: in an image 64 wide, x 32 with w 32 ends at 64 and fits,
            // while x 33 ends at 65 and fails.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
                << r.name << " lies outside the " << w << "x" << h << " image";
            for (const Rect& o : rects) {
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis. Shared edges are allowed: x 0 with w 10 ends at 10, so a neighbour
                // starting at x 10 does not overlap.
                bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << r.name << " overlaps " << o.name;
            }
            rects.push_back(r);
        }
        bw::Atlas atlas;
        ASSERT_TRUE(atlas.parseIndex(text)) << "the engine rejects the index";
        EXPECT_EQ(atlas.spriteCount(), rects.size()) << "a sprite name is used twice";
    }
}

TEST(ContentAtlas, EverySongHasItsCoverAndEveryCarItsIcon) {
    std::set<std::string> covers = spriteNames("songicon");
    for (const Json& s : table("songlist_uitest"))
        EXPECT_TRUE(covers.count(s.at("song_icon").get<std::string>())) << s.dump();
    std::set<std::string> icons[3] = {spriteNames("car1"), spriteNames("car2"), spriteNames("car3")};
    for (const Json& c : table("car")) {
        int id = c.at("id").get<int>();
        // The garage finds icons 1-12 in car1, 13-24 in car2 and 25-36 in car3, and none above.
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 36) << "car " << id << " could have no icon";
        // Subtracting 1 first keeps multiples of 12 in their own block: 12 gives 11 / 12 = 0, 13
        // gives 1 and 36 gives 35 / 12 = 2.
        int home = (id - 1) / 12;
        // Absence matters as well as presence: an icon filed in a second atlas fails here too.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(icons[a].count(std::to_string(id)), a == home ? 1u : 0u) << "car " << id;
    }
}

TEST(ContentAtlas, GarageAndRewardIconsExistForEveryRowThatShowsOne) {
    std::set<std::string> shop = spriteNames("shop"), pass = spriteNames("passTicket");
    for (auto [t, prefix] : {std::pair{"sticker", "sticker"}, std::pair{"wheel", "wheel"}})
        for (const Json& row : table(t))
            EXPECT_TRUE(shop.count(prefix + std::to_string(row.at("id").get<int>()))) << row.dump();
    // The pass shows a chest as "box_" + chest + "_1" (or "_2" once claimed) and coins as
    // "gold_" + itemid; a chest that pays its fallback coins shows "gold_3".
    EXPECT_TRUE(pass.count("gold_3"));
    for (const Json& it : table("list_item")) {
        int type = it.at("type").get<int>(), id = it.at("itemid").get<int>();
        if (type == 6) {
            for (const char* state : {"_1", "_2"})
                EXPECT_TRUE(pass.count("box_" + std::to_string(id) + state)) << it.dump();
        }
        if (type == 7) {
            EXPECT_TRUE(pass.count("gold_" + std::to_string(id))) << it.dump();
        }
    }
}

TEST(ContentAtlas, SpritesTheScreensNameExist) {
    std::vector<std::pair<std::string, std::vector<std::string>>> wanted = {
        {"main",
         {"song_liang", "song_an", "shop_liang", "shop_an", "passticket_liang", "passticket_an", "set_liang", "set_an",
          "btn_music_2", "btn_shop_2", "sy_bt_4_1", "sy_ic_2_1", "sy_ic_2_2", "sy_ic_3_1", "sy_ic_3_2"}},
        {"common", {"kong", "icon_1", "icon_2", "iconGold_1", "iconGold_2"}},
        {"shop", {"sd_che_1", "sd_che_2", "sd_ss_1", "sd_ss_2", "sd_tiet_1", "sd_tiet_2", "sd_lt_1", "sd_lt_2"}},
        {"game", {"yx_k", "yx_k_L", "cj_hp_di_l", "cj_hp_di", "star2", "kr_pic_1_2", "kr_pic_1_3"}},
        {"passTicket", {"txz_lv", "txz_lv_hui", "gou"}},
        {"set", {"sz_bt_1", "sz_bt_2"}},
        {"review", {"star", "star_l"}},
        {"rank", {"item_bg_2", "item_bg_3", "item_bg_4", "unknown", "US"}},
    };
    // The element is taken by non-const reference because the generated names are appended to its
    // list before the lookup.
    for (auto& [atlas, names] : wanted) {
        // Tags and difficulty badges are drawn on the home list and elsewhere; quality
        // frames in the garage and pop-ups.
        if (atlas == "main" || atlas == "common")
            for (int n = 1; n <= 3; ++n)
                for (const std::string& s : {"tag" + std::to_string(n), "difficulty" + std::to_string(n) + "_1",
                                             "difficulty" + std::to_string(n) + "_2"})
                    names.push_back(s);
        // "common" passes both conditions, so it gets nine tag and difficulty names, then the
        // eight from pinzhi1_1 to pinzhi4_2.
        if (atlas == "shop" || atlas == "common")
            for (int q = 1; q <= 4; ++q)
                for (const char* part : {"_1", "_2"}) names.push_back("pinzhi" + std::to_string(q) + part);
        std::set<std::string> have = spriteNames(atlas);
        for (const std::string& s : names) EXPECT_TRUE(have.count(s)) << atlas << "/" << s;
    }
}

TEST(ContentAtlas, SpritesTheTemplatesNameExistInTheShippedAtlases) {
    std::set<std::string> refs;
    for (const auto& e : std::filesystem::recursive_directory_iterator(assetPath("Prefabs")))
        if (e.path().extension() == ".json")
            collectSprites(Json::parse(readText(e.path().string()), nullptr, false), refs);
    std::vector<std::string> shipped = shippedAtlases();
    // The match must cover the whole string, so a reference has exactly one slash: "car1/13"
    // splits into atlas "car1" and sprite "13".
    static const std::regex form("([A-Za-z0-9_]+)/([A-Za-z0-9_]+)");
    for (const std::string& ref : refs) {
        // Must come before the pattern check, which a deeper path such as "Images/a/b" would fail.
        if (ref.rfind("Images/", 0) == 0) continue;  // a picture of its own, not an atlas sprite
        std::smatch m;
        ASSERT_TRUE(std::regex_match(ref, m, form)) << ref;
        // Atlases this content does not ship yet are another screen's art, not checked here.
        if (std::find(shipped.begin(), shipped.end(), m[1].str()) == shipped.end()) continue;
        EXPECT_TRUE(spriteNames(m[1].str()).count(m[2].str())) << "a template names " << ref;
    }
}
