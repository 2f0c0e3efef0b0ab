/*
 * Sets up a complete headless game on a temporary assets folder in which the shipped files are
 * links and the song list is the tests' own. The constructor links the assets, writes the list and
 * only then boots the game on that folder, because the catalogue has to be on disk first. A test
 * then writes its beat map or road and calls build(), which keeps a reference to the level;
 * runTo() and live() work through that reference and cope with the level being gone.
 */
#include "RunFixture.h"

#include <filesystem>
#include <fstream>

#include "gameplay/GameItemScript.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "profile/GameData.h"

namespace bw::test {
namespace fs = std::filesystem;

namespace {

// Opening the stream replaces what the file held, so a test can write the same map again. An
// ofstream follows a symbolic link, which matters in a folder filled by mirror().
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// One catalogue row with the same id for sorting and for the song. Without an mp3 name it makes
// one up from the note: "run_song_9001" gives "run_run_song_9001".
nlohmann::json songRow(int id, const std::string& note, int isLocal, int isHotFix, const std::string& mp3 = "") {
    return {{"sortid", id},
            {"song_id", id},
            {"song_icon", "icon_1001"},
            {"song_mp3", mp3.empty() ? "run_" + note : mp3},
            {"song_note", note},
            {"song_name", note},
            {"song_act", "Test"},
            {"tag", 0},
            {"bpm", 120},
            {"offset_z", 0.0},
            {"unlocktype", "1&0&0&0"},
            {"isLocal", isLocal},
            {"isIllegal", 0},
            {"isHotFixSong", isHotFix},
            {"audition", "0_10"},
            {"hp", 3},
            {"difficulty", 1},
            {"scene", 1},
            {"song_time", 30.0}};
}

// Folders (relative to the assets root) that tests write into.
bool writable(const std::string& rel) {
    // A nested folder is reached only through its parents, so "Prefabs" has to be listed for
    // "Prefabs/curvedRoad" to become a real folder.
    return rel.empty() || rel == "datas" || rel == "Prefabs" || rel == "Prefabs/curvedRoad" ||
           rel == "Prefabs/curvedRoadLow";
}

// Rebuilds `from` under `to`, recursing only into folders that writable() accepts; another folder
// becomes a single link and is not entered. `rel` carries the path from the assets root, so
// "Prefabs" and "curvedRoad" join to "Prefabs/curvedRoad" for that check.
void mirror(const fs::path& from, const fs::path& to, const std::string& rel) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        std::string childRel = rel.empty() ? e.path().filename().string() : rel + "/" + e.path().filename().string();
        if (e.is_directory() && writable(childRel))
            mirror(e.path(), to / e.path().filename(), childRel);
        else if (e.is_directory())
            fs::create_directory_symlink(e.path(), to / e.path().filename());
        else
            fs::create_symlink(e.path(), to / e.path().filename());
    }
}

}  // namespace

RunFixture::RunFixture(int fps) {
    registerRunComponents();
    assets_ = std::make_unique<TempDir>();
    // Everything shipped, linked; the folders a test writes into are real
    // folders of links, so nothing a test writes reaches the shipped assets.
    mirror(fs::path(BW_SOURCE_DIR) / "assets", assets_->path(), "");
    // The mirrored entry would be a link, and writing through it would change the shipped list.
    // Removing it first makes the write below create a real file; if there is no such entry,
    // nothing happens.
    fs::remove(fs::path(assets_->path()) / "datas" / "songlist_uitest.json");
    const fs::path root = assets_->path();
    nlohmann::json songs = nlohmann::json::array();
    songs.push_back(songRow(kSong, "run_song_9001", 1, 0));
    songs.push_back(songRow(kHotFixSong, "run_song_9002", 0, 1));
    songs.push_back(songRow(kMusicSong, "run_song_9003", 1, 0, "song_1001"));
    songs.push_back(songRow(GameData::secondSongId, "run_song_1011", 1, 0));
    writeFile(root / "datas" / "songlist_uitest.json", songs.dump());

    TestGameOptions o;
    o.fps = fps;
    o.assetsDir = root.string();
    tg_ = std::make_unique<TestGame>(o);
    tg_->boot();
    tg_->frames(1);  // the start-up screen loads the profile on its first frame
    // No car template answers this id, so the run core is tested without contacts.
    GameData::changeUsingCar(987654);
}

RunFixture::~RunFixture() {
    // The game is torn down while its assets folder still exists; the folder goes after it.
    tg_.reset();
    assets_.reset();
}

void RunFixture::writeMap(const std::vector<El>& elements, const std::string& note) {
    nlohmann::json rows = nlohmann::json::array();
    // Index is the element's place in the list, and rows keep the order the test gave them, even
    // when their times run backwards.
    int index = 0;
    for (const El& e : elements) {
        nlohmann::json r = {{"Index", index++}, {"Time", e.timeMs}, {"Type", e.type}, {"Pos_x", e.x}, {"Pos_y", e.y}};
        if (!e.other.empty()) r["Other"] = e.other;
        rows.push_back(r);
    }
    writeMapText(rows.dump(), note);
}

void RunFixture::writeMapText(const std::string& text, const std::string& note) {
    writeFile(fs::path(assets_->path()) / "datas" / (note + ".json"), text);
}

void RunFixture::writeRoad(const nlohmann::json& tree, int song) {
    for (const char* folder : {"curvedRoad", "curvedRoadLow"})
        writeFile(fs::path(assets_->path()) / "Prefabs" / folder / (std::to_string(song) + ".json"), tree.dump());
}

void RunFixture::setGraphic(int g) { GameData::changeSetData<int>(SetData::graphic, g); }
void RunFixture::setCalibration(int ms) { GameData::changeSetData<int>(SetData::calibration, ms); }

GameLayer* RunFixture::build(int song) {
    GameObject* obj = instantiate("Prefabs/Layers/GameLayer");
    GameLayer* gl = obj ? obj->getComponent<GameLayer>() : nullptr;
    if (!gl) return nullptr;
    // The reference is set before init(), so level() already answers if building fails partway or
    // the level is left later.
    level_ = gl;
    gl->init(song, 0);
    return gl;
}

GameLayer* RunFixture::buildAndStart(int song) {
    GameLayer* gl = build(song);
    if (gl) gl->startGame();
    return gl;
}

void RunFixture::runTo(float seconds, int maxFrames) {
    // Also stops when the level is gone, so a run that ends early does not use up all the frames.
    // The clock may overshoot `seconds` by part of a frame.
    tg_->runUntil([&] { return !level_ || level_->passTime >= seconds; }, maxFrames);
}

std::vector<GameObject*> RunFixture::live(BlockType kind) const {
    std::vector<GameObject*> out;
    GameLayer* gl = level_.get();
    if (!gl || !gl->block_array) return out;
    for (const auto& child : gl->block_array->children()) {
        // Destroyed children can still be in the list, and inactive ones are not in play, so both
        // are passed over before the element's data is read.
        if (child->isDestroyed() || !child->activeSelf()) continue;
        auto* s = child->getComponent<GameItemScript>();
        if (s && s->gameItemData.has() && s->gameItemData.blockType == kind) out.push_back(child.get());
    }
    return out;
}

}  // namespace bw::test
