// The table half of the asset check: each catalogue table has the fields its rows
// need, its references to other tables hold, and every resource the game builds from
// a row (covers, car icons and models, garage art, stickers, wheels, roads, scenes,
// songs, beat maps, reward icons) is there. Then the fixed names the code asks for.
#include <map>
#include <set>

#include "frame/LayerManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "util/AssetCheck.h"

namespace bw {
namespace {

using nlohmann::json;
// Number accepts whole values as well as fractions, so addGold may be 1 or 0.05. Int refuses
// anything stored as floating point, even 1.0.
enum class Kind { Int, Number, Text };

// One required field of a row: its key and the kind its value must have.
struct FieldSpec {
    const char* name;
    Kind kind;
};

// A null, boolean, array or object fits none of the kinds, so such a value is reported just like a
// missing field.
bool fits(const json& v, Kind k) {
    switch (k) {
        case Kind::Int:
            return v.is_number_integer();
        case Kind::Number:
            return v.is_number();
        case Kind::Text:
            return v.is_string();
    }
    return false;
}

// The list is built on the first call and handed out by reference afterwards. checkTables() tests
// each row against it and reports only what is absent or of the wrong kind; extra fields in a row
// pass unnoticed. A field that newly becomes required has to be added here to be checked.
const std::vector<std::pair<const char*, std::vector<FieldSpec>>>& tableFields() {
    static const std::vector<std::pair<const char*, std::vector<FieldSpec>>> tables = {
        {"songlist_uitest",
         {{"song_id", Kind::Int},
          {"song_icon", Kind::Text},
          {"song_mp3", Kind::Text},
          {"song_note", Kind::Text},
          {"song_name", Kind::Text},
          {"song_act", Kind::Text},
          {"tag", Kind::Int},
          {"unlocktype", Kind::Text},
          {"isLocal", Kind::Int},
          {"isIllegal", Kind::Int},
          {"isHotFixSong", Kind::Int},
          {"audition", Kind::Text},
          {"difficulty", Kind::Int},
          {"scene", Kind::Int}}},
        {"car",
         {{"id", Kind::Int},
          {"unlocktype", Kind::Text},
          {"name", Kind::Text},
          {"hp", Kind::Int},
          {"quality", Kind::Int}}},
        {"paint",
         {{"id", Kind::Int},
          {"carId", Kind::Int},
          {"unlocktype", Kind::Text},
          {"r", Kind::Number},
          {"g", Kind::Number},
          {"b", Kind::Number}}},
        {"sticker", {{"id", Kind::Int}, {"unlocktype", Kind::Text}, {"addGold", Kind::Number}, {"quality", Kind::Int}}},
        {"wheel", {{"id", Kind::Int}, {"unlocktype", Kind::Text}, {"addScore", Kind::Number}, {"quality", Kind::Int}}},
        {"level", {{"lv", Kind::Int}, {"exp", Kind::Int}, {"reward1", Kind::Int}, {"reward2", Kind::Int}}},
        {"list_item", {{"Index", Kind::Int}, {"type", Kind::Int}, {"itemid", Kind::Int}, {"descrip", Kind::Text}}},
        {"chestdata", {{"chest", Kind::Int}, {"itemid", Kind::Int}, {"probability", Kind::Number}}},
        {"recommendSong", {{"songs_0", Kind::Text}, {"songs_1", Kind::Text}, {"songs_2", Kind::Text}}},
        {"language", {{"key", Kind::Text}}},
    };
    return tables;
}

// A missing key reads as 0, and as an empty string in text(), so the later checks can go on after
// checkTables() has reported the field.
int num(const json& row, const char* key) { return row.value(key, 0); }
std::string text(const json& row, const char* key) { return row.value(key, std::string()); }

// The distinct values of one column, for membership tests. Repeated values collapse: three
// chestdata rows for chest 2 give a single 2. A row without the key contributes 0.
std::set<int> ids(const std::vector<json>& rows, const char* key) {
    std::set<int> out;
    for (const json& r : rows) out.insert(num(r, key));
    return out;
}

// The car icon's atlas, as the garage picks it: 12 cars to an atlas.
std::string carAtlas(int id) { return id >= 1 && id <= 36 ? "car" + std::to_string((id - 1) / 12 + 1) : ""; }

}  // namespace

// Goes over the field shapes of the listed tables first, then follows the rows to the resources
// and rows they name. A reported problem does not end the walk here, so one run can list many of
// them.
void AssetCheck::checkTables() {
    for (const auto& [name, fields] : tableFields()) {
        const auto& rows = tableRows(name);
        // Rows are reported counting from 1, so index 0 appears as "row 1".
        for (size_t i = 0; i < rows.size(); ++i)
            for (const FieldSpec& f : fields) {
                // The end test has to come before fits(), because the iterator of an absent field
                // must not be dereferenced.
                auto v = rows[i].find(f.name);
                if (v == rows[i].end() || !fits(*v, f.kind))
                    problem("datas/" + std::string(name) + ".json row " + std::to_string(i + 1),
                            std::string("field '") + f.name + "' missing or of the wrong kind");
            }
    }
    // `at` names the row in each report, so a missing resource can be traced back to the song that
    // asks for it.
    for (const json& s : tableRows("songlist_uitest")) {
        const std::string id = std::to_string(num(s, "song_id")), at = "datas/songlist_uitest song " + id;
        needSprite("songicon", text(s, "song_icon"), at);
        // Tag 0 stands for no tag and needs no sprite; tag 2 needs "tag2" in the main atlas.
        if (num(s, "tag") != 0) needSprite("main", "tag" + std::to_string(num(s, "tag")), at);
        // Both halves of the badge must exist: difficulty 3 needs "difficulty3_1" and
        // "difficulty3_2".
        for (const char* part : {"_1", "_2"})
            needSprite("main", "difficulty" + std::to_string(num(s, "difficulty")) + part, at);
        // The audio is required only of songs marked local, and the beat map only of songs not
        // marked as hot-fix. The two flags are tested independently, so a song may need both
        // files, one of them or neither.
        if (num(s, "isLocal") == 1) needClip("Audios/song/" + text(s, "song_mp3"), at);
        if (num(s, "isHotFixSong") == 0) needJson("datas/" + text(s, "song_note"), at, true);
        // The scene comes from the row's scene number and can be shared between songs, while the
        // two road templates are looked up by the song's own id.
        needTemplate("Prefabs/Scenes/scene" + std::to_string(num(s, "scene")), at);
        for (const char* roads : {"curvedRoad", "curvedRoadLow"})
            needTemplate("Prefabs/" + std::string(roads) + "/" + id, at);
    }
    // Inside its atlas a car's icon is named by the bare id: car 13 is sprite "13" in atlas
    // "car2", since (13 - 1) / 12 + 1 = 2.
    for (const json& c : tableRows("car")) {
        const int id = num(c, "id");
        const std::string at = "datas/car car " + std::to_string(id);
        // carAtlas() answers with an empty name for an id it has no atlas for. That is reported as
        // a problem of the row, as there is no atlas to search for the sprite.
        if (carAtlas(id).empty())
            problem(at, "an id outside 1-36 has no icon atlas");
        else
            needSprite(carAtlas(id), std::to_string(id), at);
        // The same two names that setQuality() in GarageItemArt.cpp builds: quality 2 needs
        // "pinzhi2_1" and "pinzhi2_2".
        for (const char* part : {"_1", "_2"})
            needSprite("shop", "pinzhi" + std::to_string(num(c, "quality")) + part, at);
        // Each car needs two templates under the same name, one in each folder.
        needTemplate("Prefabs/Car/Car" + std::to_string(id), at);
        needTemplate("Prefabs/MainCar/Car" + std::to_string(id), at);
    }
    const std::set<int> cars = ids(tableRows("car"), "id");
    // A paint brings its colour in its own row, so the only thing to look up is its car. A missing
    // carId reads as 0 and is reported unless a car 0 exists.
    for (const json& p : tableRows("paint"))
        if (!cars.count(num(p, "carId")))
            problem("datas/paint paint " + std::to_string(num(p, "id")),
                    "car " + std::to_string(num(p, "carId")) + " is not in datas/car");
    // The shop sprite is the icon GarageItemArt::fillSticker() shows; the texture is a separate
    // resource numbered by the same id.
    for (const json& s : tableRows("sticker")) {
        const std::string id = std::to_string(num(s, "id")), at = "datas/sticker sticker " + id;
        needSprite("shop", "sticker" + id, at);
        needTexture("Textures/sticker/tiehua" + id, at);
    }
    // A wheel needs four resources under one id: the shop icon, the texture, and a material of the
    // same name in both the normal and the low folder.
    for (const json& w : tableRows("wheel")) {
        const std::string id = std::to_string(num(w, "id")), at = "datas/wheel wheel " + id;
        needSprite("shop", "wheel" + id, at);
        needTexture("Textures/Wheel/Wheel_" + id, at);
        needMaterial("Materials/Wheel/Wheel_Main" + id, at);
        needMaterial("Materials/Wheel_Low/Wheel_Main" + id, at);
    }
    checkRewards();
}

// Follows the chain from a level to its reward and on to the rewarded thing. If level 4 has
// reward1 = 12, list_item must have a row with Index 12; if that row has type 2 and itemid 5,
// sticker 5 must be in its table and "sticker5" in the shop atlas.
void AssetCheck::checkRewards() {
    const std::set<int> cars = ids(tableRows("car"), "id"), stickers = ids(tableRows("sticker"), "id"),
                        wheels = ids(tableRows("wheel"), "id"), paints = ids(tableRows("paint"), "id"),
                        chests = ids(tableRows("chestdata"), "chest"), items = ids(tableRows("list_item"), "Index");
    // Maps a song id to its icon name for the song rewards below. If an id occurs twice, the later
    // row's icon is kept.
    std::map<int, std::string> icons;
    for (const json& s : tableRows("songlist_uitest")) icons[num(s, "song_id")] = text(s, "song_icon");
    // Both rewards are required of each level: an absent one reads as 0, which is reported unless
    // list_item has an Index 0.
    for (const json& lv : tableRows("level"))
        for (const char* r : {"reward1", "reward2"})
            if (!items.count(num(lv, r)))
                problem("datas/level level " + std::to_string(num(lv, "lv")),
                        std::string(r) + " " + std::to_string(num(lv, r)) + " is not an Index of datas/list_item");
    // Goes over all rows, including those that no level points to.
    for (const json& it : tableRows("list_item")) {
        const int type = num(it, "type"), id = num(it, "itemid");
        const std::string at = "datas/list_item Index " + std::to_string(num(it, "Index")), sid = std::to_string(id);
        // Reports an unknown item and also returns whether it was found, so a caller can skip the
        // sprite check and the same mistake is not reported twice.
        auto known = [&](const std::set<int>& in, const char* table) {
            if (!in.count(id)) problem(at, "item " + sid + " is not in datas/" + table);
            return in.count(id) > 0;
        };
        // The type decides which table itemid points into, so the same number can mean a car in
        // one row and a wheel in another. A new type needs its own case here, or its rows are
        // reported as unknown.
        switch (type) {
            case 1:
                // A car whose id has no atlas was already reported by checkTables(), so it is
                // passed over here.
                if (known(cars, "car") && !carAtlas(id).empty()) needSprite(carAtlas(id), sid, at);
                break;
            case 2:
                if (known(stickers, "sticker")) needSprite("shop", "sticker" + sid, at);
                break;
            case 3:
                if (known(wheels, "wheel")) needSprite("shop", "wheel" + sid, at);
                break;
            case 4:
                // Only the reference is checked, as a paint has no icon of its own; the returned
                // value is not needed.
                known(paints, "paint");
                break;
            case 5:
                // The count comes first because icons[id] would insert an empty name for an
                // unknown song.
                if (icons.count(id))
                    needSprite("songicon", icons[id], at);
                else
                    problem(at, "song " + sid + " is not in datas/songlist_uitest");
                break;
            case 6:
                // Unlike the cases above, the pictures are checked even if the chest has no rows,
                // since their names depend on the id alone: chest 2 needs "box_2_1" and "box_2_2".
                if (!chests.count(id)) problem(at, "chest " + sid + " has no rows in datas/chestdata");
                for (const char* state : {"_1", "_2"}) needSprite("passTicket", "box_" + sid + state, at);
                break;
            case 7:
                needSprite("passTicket", "gold_" + sid, at);
                // The search finds nothing wrong in an empty text, hence the second test. "100"
                // passes, while "1.5", "-5" and "10 coins" are reported.
                if (text(it, "descrip").find_first_not_of("0123456789") != std::string::npos ||
                    text(it, "descrip").empty())
                    problem(at, "a coin reward's descrip is not a whole number");
                break;
            default:
                // A row with no type reads as 0 and ends up here.
                problem(at, "unknown item type " + std::to_string(type));
        }
    }
}

// Covers names written in code rather than in a table, so reports carry "code" instead of a row.
// These lists are kept by hand: a name that a screen starts to use is checked only once it is
// added here.
void AssetCheck::checkCodeNames() {
    const std::string code = "code";
    // The atlases AtlasUtil hands out.
    for (const char* a :
         {"common", "gameover", "game", "main", "set", "shop", "shopHero", "songicon", "novice", "gameResult",
          "guanqia", "review", "car1", "car2", "car3", "guide", "passGiveCar", "passTicket", "rank"})
        needAtlas(a, code);
    // Sprites screens pick by name.
    const std::vector<std::pair<const char*, std::vector<std::string>>> sprites = {
        {"main",
         {"song_liang", "song_an", "shop_liang", "shop_an", "passticket_liang", "passticket_an", "set_liang", "set_an",
          "btn_music_2", "btn_shop_2", "sy_bt_4_1", "sy_ic_2_1", "sy_ic_2_2", "sy_ic_3_1", "sy_ic_3_2"}},
        {"common", {"kong", "icon_1", "icon_2", "iconGold_1", "iconGold_2"}},
        {"shop", {"sd_che_1", "sd_che_2", "sd_ss_1", "sd_ss_2", "sd_tiet_1", "sd_tiet_2", "sd_lt_1", "sd_lt_2"}},
        {"game", {"yx_k", "yx_k_L", "cj_hp_di_l", "cj_hp_di", "star1", "star2", "kr_pic_1_2", "kr_pic_1_3"}},
        {"passTicket", {"txz_lv", "txz_lv_hui", "gou", "gold_3"}},
        {"set", {"sz_bt_1", "sz_bt_2"}},
        {"review", {"star", "star_l"}},
        {"rank", {"item_bg_2", "item_bg_3", "item_bg_4", "unknown"}},
        {"guide", {"guide1", "guide2", "guide3"}},
    };
    for (const auto& [atlasName, names] : sprites)
        for (const std::string& s : names) needSprite(atlasName, s, code);
    // Numbers are drawn with one sprite per digit, so each set must be complete from 0 to 9.
    for (int d = 0; d <= 9; ++d) {
        needSprite("game", "fh_t_" + std::to_string(d), code);
        needSprite("passGiveCar", "jsjs_t_" + std::to_string(d), code);
    }
    // The number follows "guide" without a space, as in "Images/Novice guide1".
    for (int n = 1; n <= 3; ++n) needPicture("Images/Novice guide" + std::to_string(n), code);
    // A screen whose component the game registers must have its template.
    const ComponentRegistry& reg = ComponentRegistry::instance();
    // The cast relies on the layer values running from 0 to kLayerCount - 1 without gaps.
    for (int i = 0; i < LayerManager::kLayerCount; ++i) {
        std::string name = LayerManager::layerName(static_cast<LayerManager::Layer>(i));
        // A component may be registered under the layer's name or with "Layer" appended, but the
        // template path takes the name as layerName() gives it. Layers with neither component are
        // skipped.
        if (reg.has(name) || reg.has(name + "Layer")) needTemplate("Prefabs/Layers/" + name, code);
    }
    for (const char* t : {"Scenes/Main",
                          "Prefabs/Layers/GameLayer",
                          "Prefabs/Commons/Toast",
                          "Prefabs/UI/Text",
                          "Prefabs/JiGuan/Block",
                          "Prefabs/JiGuan/BlockArrow",
                          "Prefabs/JiGuan/Coin",
                          "Prefabs/JiGuan/EndFlag",
                          "Prefabs/JiGuan/Jump_L",
                          "Prefabs/JiGuan/Jump_M",
                          "Prefabs/JiGuan/Jump_R",
                          "Prefabs/JiGuan/Move",
                          "Prefabs/JiGuan/Road_End",
                          "Prefabs/JiGuan/Star",
                          "Prefabs/JiGuan/jiguan1",
                          "Prefabs/JiGuan/jiguan2",
                          "Prefabs/JiGuan/jiguan3",
                          "Prefabs/JiGuan/pingzhang",
                          "Prefabs/Effects/jinbi_boom",
                          "Prefabs/Effects/Star_boom",
                          "Prefabs/Effects/EF_pingzhang_suipian",
                          "Prefabs/Effects/Zhuanchang",
                          "Prefabs/Effects/EF_huohua",
                          "Prefabs/Effects/BC_EF_boom",
                          "Prefabs/Effects/EF_chongjibo",
                          "Prefabs/Effects/UI_liuguang"})
        needTemplate(t, code);
    // Set pieces load their art by name once their component exists.
    const std::vector<std::pair<const char*, std::vector<const char*>>> byComponent = {
        {"AirPlane", {"Prefabs/JiGuan/Airplane", "Prefabs/JiGuan/Laster_1", "Prefabs/JiGuan/Laster_2"}},
        {"GhostCarScript", {"Prefabs/CarGhost/Car"}},
        {"SpaceTunnelScript", {"Textures/Space/Space_B"}},
    };
    // Art is asked for only if its component is registered. The paths mix prefabs with a texture,
    // and the component's name goes into the report to show who needs them.
    for (const auto& [component, paths] : byComponent)
        if (reg.has(component))
            for (const char* p : paths) needByPrefix(p, code + " (" + component + ")");
    // Sounds the code plays by name ("Audios/" + name).
    for (const char* s : {"change_car",
                          "change_color",
                          "change_item",
                          "di",
                          "drift",
                          "enter_revive",
                          "enter_settlement",
                          "enter_shoppage",
                          "enter_songpage",
                          "fever",
                          "finish",
                          "fly",
                          "getStar",
                          "getgold",
                          "glass",
                          "guide",
                          "hitCube",
                          "lackmoney",
                          "laser",
                          "playsong",
                          "police_begin",
                          "police_fail",
                          "police_mid",
                          "popwnd",
                          "reward",
                          "second",
                          "star1",
                          "star2",
                          "star3",
                          "tap",
                          "taptoplay",
                          "unlock",
                          "use",
                          "warning"})
        needClip("Audios/" + std::string(s), code);
}

}  // namespace bw
