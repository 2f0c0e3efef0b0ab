// The table half of the asset check: each catalogue table has the fields its rows
// need, its references to other tables hold, and every resource the game builds from
// a row (covers, car icons and models, garage art, stickers, wheels, roads, scenes,
// songs, beat maps, reward icons) is there.
#include <map>
#include <set>

#include "boot/AssetCheck.h"

namespace bw {
namespace {

using nlohmann::json;
// Number accepts whole and fractional values alike, while Int refuses a value written with a
// decimal point, even 3.0.
enum class Kind { Int, Number, Text };

struct FieldSpec {
    const char* name;
    Kind kind;
};

// The JSON type has to match as it stands, with no conversion: the text "5" does not fit Int, and
// a null fits no kind.
bool fits(const json& v, Kind k) {
    switch (k) {
        case Kind::Int: return v.is_number_integer();
        case Kind::Number: return v.is_number();
        case Kind::Text: return v.is_string();
    }
    // Reached only by a value outside the three cases above. A Kind added without a case here
    // would make its fields fail in every row.
    return false;
}

// Built on the first call and kept for the whole run. Only the fields listed here are tested, so
// an extra column passes unnoticed; a field the game starts to need has to be added here to be
// checked.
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

// A missing key reads as 0 (and as empty text in text() below), so the checks that follow still
// run on a row already reported as incomplete.
int num(const json& row, const char* key) { return row.value(key, 0); }
std::string text(const json& row, const char* key) { return row.value(key, std::string()); }

// Rows that share an id collapse into one entry, and a row without the key adds 0.
std::set<int> ids(const std::vector<json>& rows, const char* key) {
    std::set<int> out;
    for (const json& r : rows) out.insert(num(r, key));
    return out;
}

// The car icon's atlas, as the garage picks it: 12 cars to an atlas.
std::string carAtlas(int id) { return id >= 1 && id <= 36 ? "car" + std::to_string((id - 1) / 12 + 1) : ""; }

}  // namespace

// The field kinds are tested first, over all listed tables; then each table's resources and
// references, and the rewards last. A finding does not end the pass, so one run can report many.
void AssetCheck::checkTables() {
    for (const auto& [name, fields] : tableFields()) {
        const auto& rows = tableRows(name);
        // Reports count rows from 1: index 0 is named as row 1.
        for (size_t i = 0; i < rows.size(); ++i)
            for (const FieldSpec& f : fields) {
                // The test for a missing field must come first, as the end iterator cannot be
                // dereferenced for the kind test.
                auto v = rows[i].find(f.name);
                if (v == rows[i].end() || !fits(*v, f.kind))
                    problem("datas/" + std::string(name) + ".json row " + std::to_string(i + 1),
                            std::string("field '") + f.name + "' missing or of the wrong kind");
            }
    }
    for (const json& s : tableRows("songlist_uitest")) {
        // The id is kept as text because it goes into resource names, and `at` tells each check
        // which row asked for the resource.
        const std::string id = std::to_string(num(s, "song_id")), at = "datas/songlist_uitest song " + id;
        needSprite("songicon", text(s, "song_icon"), at);
        // Tag 0 means no tag picture; tag 2 asks for the sprite "tag2".
        if (num(s, "tag") != 0) needSprite("main", "tag" + std::to_string(num(s, "tag")), at);
        // A difficulty needs both of its pictures: 3 asks for "difficulty3_1" and "difficulty3_2".
        for (const char* part : {"_1", "_2"})
            needSprite("main", "difficulty" + std::to_string(num(s, "difficulty")) + part, at);
        // Only a song with isLocal 1 must have its clip; for other values the clip is not looked
        // for.
        if (num(s, "isLocal") == 1) needClip("Audios/song/" + text(s, "song_mp3"), at);
        // The beat map is demanded only when isHotFixSong is 0, which is also what a missing field
        // reads as.
        if (num(s, "isHotFixSong") == 0) needJson("datas/" + text(s, "song_note"), at, true);
        needTemplate("Prefabs/Scenes/scene" + std::to_string(num(s, "scene")), at);
        // Roads are found by song id alone, not through a column: song 12 needs
        // Prefabs/curvedRoad/12 and Prefabs/curvedRoadLow/12. A new song id therefore needs both
        // templates.
        for (const char* roads : {"curvedRoad", "curvedRoadLow"})
            needTemplate("Prefabs/" + std::string(roads) + "/" + id, at);
    }
    for (const json& c : tableRows("car")) {
        const int id = num(c, "id");
        const std::string at = "datas/car car " + std::to_string(id);
        // carAtlas gives an empty name outside its range, and that is reported in place of a
        // sprite search. Inside it, id 12 gives 11 / 12 + 1 = 1, so "car1"; id 13 gives "car2" and
        // id 36 gives "car3".
        if (carAtlas(id).empty())
            problem(at, "an id outside 1-36 has no icon atlas");
        else
            needSprite(carAtlas(id), std::to_string(id), at);
        for (const char* part : {"_1", "_2"})
            needSprite("shop", "pinzhi" + std::to_string(num(c, "quality")) + part, at);
        // Both models are asked for even when the id has no icon atlas, so a new car shows all it
        // lacks at once.
        needTemplate("Prefabs/Car/Car" + std::to_string(id), at);
        needTemplate("Prefabs/MainCar/Car" + std::to_string(id), at);
    }
    // Collected once before the loop, so each paint costs a set lookup instead of a scan of the
    // car table.
    const std::set<int> cars = ids(tableRows("car"), "id");
    for (const json& p : tableRows("paint"))
        if (!cars.count(num(p, "carId")))
            problem("datas/paint paint " + std::to_string(num(p, "id")),
                    "car " + std::to_string(num(p, "carId")) + " is not in datas/car");
    for (const json& s : tableRows("sticker")) {
        const std::string id = std::to_string(num(s, "id")), at = "datas/sticker sticker " + id;
        needSprite("shop", "sticker" + id, at);
        // The shop picture and the texture have different base names: sticker 3 needs "sticker3"
        // in the atlas but "tiehua3" as texture.
        needTexture("Textures/sticker/tiehua" + id, at);
    }
    for (const json& w : tableRows("wheel")) {
        const std::string id = std::to_string(num(w, "id")), at = "datas/wheel wheel " + id;
        needSprite("shop", "wheel" + id, at);
        needTexture("Textures/Wheel/Wheel_" + id, at);
        // The two materials share one file name and differ only by folder, so both folders must be
        // kept in step.
        needMaterial("Materials/Wheel/Wheel_Main" + id, at);
        needMaterial("Materials/Wheel_Low/Wheel_Main" + id, at);
    }
    checkRewards();
}

// Follows rewards in two hops: a level's reward names an Index of list_item, and that row's type
// decides which table its itemid belongs to. Every list_item row is checked, whether or not a
// level refers to it.
void AssetCheck::checkRewards() {
    const std::set<int> cars = ids(tableRows("car"), "id"), stickers = ids(tableRows("sticker"), "id"),
                        wheels = ids(tableRows("wheel"), "id"), paints = ids(tableRows("paint"), "id"),
                        chests = ids(tableRows("chestdata"), "chest"), items = ids(tableRows("list_item"), "Index");
    // Serves both as the set of known songs and as the way to their icons. If a song_id occurs
    // twice, the later row's icon is kept.
    std::map<int, std::string> icons;
    for (const json& s : tableRows("songlist_uitest")) icons[num(s, "song_id")] = text(s, "song_icon");
    // A missing reward reads as 0 and is reported unless some item has Index 0.
    for (const json& lv : tableRows("level"))
        for (const char* r : {"reward1", "reward2"})
            if (!items.count(num(lv, r)))
                problem("datas/level level " + std::to_string(num(lv, "lv")),
                        std::string(r) + " " + std::to_string(num(lv, r)) + " is not an Index of datas/list_item");
    for (const json& it : tableRows("list_item")) {
        const int type = num(it, "type"), id = num(it, "itemid");
        const std::string at = "datas/list_item Index " + std::to_string(num(it, "Index")), sid = std::to_string(id);
        // Reports an unknown id and returns false, so the caller skips the picture and one bad
        // reference is not reported twice.
        auto known = [&](const std::set<int>& in, const char* table) {
            if (!in.count(id)) problem(at, "item " + sid + " is not in datas/" + table);
            return in.count(id) > 0;
        };
        switch (type) {
            case 1:
                // A listed car whose id has no atlas was already reported by checkTables, so here
                // it is passed over without a second report.
                if (known(cars, "car") && !carAtlas(id).empty()) needSprite(carAtlas(id), sid, at);
                break;
            case 2:
                if (known(stickers, "sticker")) needSprite("shop", "sticker" + sid, at);
                break;
            case 3:
                if (known(wheels, "wheel")) needSprite("shop", "wheel" + sid, at);
                break;
            // Only the reference is tested for a paint; no picture is asked for, so the result is
            // not used.
            case 4: known(paints, "paint"); break;
            case 5:
                // The count has to come before icons[id]: the index operator would insert an empty
                // entry for an unknown song, and a later item with the same id would then look
                // known.
                if (icons.count(id))
                    needSprite("songicon", icons[id], at);
                else
                    problem(at, "song " + sid + " is not in datas/songlist_uitest");
                break;
            case 6:
                if (!chests.count(id)) problem(at, "chest " + sid + " has no rows in datas/chestdata");
                // The box pictures are checked even when the chest has no rows, since neither
                // depends on the other.
                for (const char* state : {"_1", "_2"}) needSprite("passTicket", "box_" + sid + state, at);
                break;
            case 7:
                needSprite("passTicket", "gold_" + sid, at);
                // Digits only: "500" passes, while "-5", "1.5" and "1 000" do not. Empty text
                // needs its own test because the search finds no wrong character in it.
                if (text(it, "descrip").find_first_not_of("0123456789") != std::string::npos ||
                    text(it, "descrip").empty())
                    problem(at, "a coin reward's descrip is not a whole number");
                break;
            // A row without a type reads as 0 and ends up here.
            default: problem(at, "unknown item type " + std::to_string(type));
        }
    }
}

}  // namespace bw
