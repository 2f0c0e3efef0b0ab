/*
 * Looks up resources by path under one assets root and gathers a line of text for each that is
 * absent or malformed. run drives the passes over atlases, templates, tables and code-built names;
 * they share the need methods, which count the path in checked_, look at the file and file trouble
 * through problem. Atlases and table rows stay in maps, so many users of one resource cost one
 * read. Component types must be registered before run, as some checks ask the registry what
 * exists; runCommand keeps that order and turns the result into an exit code.
 */
#include "boot/AssetCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "boot/GameComponents.h"
#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Material.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace fs = std::filesystem;

namespace bw {
namespace {

std::optional<std::pair<int, int>> pngSize(const std::string& file) {
    int w = 0, h = 0;
    if (!Atlas::pngSize(file, w, h)) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace

AssetCheck::AssetCheck(const std::string& assetsDir) : res_(assetsDir) {}
AssetCheck::~AssetCheck() = default;

const std::vector<std::string>& AssetCheck::run() {
    // The flag is set before any check starts, so a second call answers the first list, even if
    // files have changed since.
    if (ran_) return sorted_;
    ran_ = true;
    std::error_code ec;
    // The error_code form answers false instead of throwing. Stopping here gives one line for a
    // wrong folder rather than one for each resource expected in it.
    if (!fs::is_directory(res_.root(), ec)) {
        problem(res_.root(), "no assets folder");
    } else {
        checkAtlases();
        checkTemplates();
        checkTables();
        checkCodeNames();
    }
    // The set is already ordered and free of duplicates, so a plain copy is the sorted list.
    sorted_.assign(problems_.begin(), problems_.end());
    return sorted_;
}

void AssetCheck::registerComponentTypes() {
    registerGameComponents();
    // Colliders are registered when a game installs its physics; the check has no game.
    ComponentRegistry::instance().add<BoxCollider>("BoxCollider");
}

int AssetCheck::runCommand(const std::string& assetsDir) {
    // Has to come before run: a component missing from the registry makes the checks tied to it
    // skip their resources without a word.
    registerComponentTypes();
    // The check's own lines are the report; the loaders' log lines would only repeat them.
    Log::setStderr(false);
    AssetCheck check(assetsDir);
    const auto& problems = check.run();
    Log::setStderr(true);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::printf("check-assets: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                    check.root().c_str());
        return 1;
    }
    std::printf("check-assets: %zu resources checked in %s, nothing missing or malformed\n", check.checkedCount(),
                check.root().c_str());
    return 0;
}

// Problems land in a set, so the same text found along two routes appears once, while the same
// fault under a different `where` gets its own line.
void AssetCheck::problem(const std::string& where, const std::string& what) { problems_.insert(where + ": " + what); }

// A refused path reads as a missing file to the callers. The test is for two dots anywhere, so a
// name such as "a..b" is refused too.
bool AssetCheck::fileExists(const std::string& path, const std::string& ext) const {
    // Resource paths stay inside the assets folder.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return false;
    return res_.exists(path, ext);
}

std::shared_ptr<Atlas> AssetCheck::atlas(const std::string& name, const std::string& where) {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) return it->second;
    std::shared_ptr<Atlas> a;
    const std::string path = "Atlas/" + name;
    if (!fileExists(path, ".json")) {
        problem(where, "missing atlas " + path);
    } else if (auto text = res_.readText(path, ".json")) {
        a = std::make_shared<Atlas>();
        a->setName(name);
        if (!a->parseIndex(*text)) {
            problem(path + ".json", "not a sprite index (name, x, y, w, h and a border that leaves a middle)");
            a.reset();
        }
    }
    checked_.insert(path);
    // A failed load is stored as null as well. Later callers get that null from the map, so a
    // missing atlas is reported once, against whoever asked first.
    atlases_[name] = a;
    return a;
}

bool AssetCheck::needAtlas(const std::string& name, const std::string& where) { return atlas(name, where) != nullptr; }

bool AssetCheck::needSprite(const std::string& atlasName, const std::string& sprite, const std::string& where) {
    auto a = atlas(atlasName, where);
    // The atlas lookup has dealt with its own failure, so its sprites are neither counted nor
    // reported one by one.
    if (!a) return false;
    checked_.insert("Atlas/" + atlasName + "/" + sprite);
    if (a->getSprite(sprite)) return true;
    problem(where, "atlas " + atlasName + " has no sprite '" + sprite + "'");
    return false;
}

bool AssetCheck::needTemplate(const std::string& path, const std::string& where) {
    checked_.insert(path);
    if (fileExists(path, ".json")) return true;
    problem(where, "missing template " + path);
    return false;
}

bool AssetCheck::needClip(const std::string& path, const std::string& where) {
    checked_.insert(path);
    if (fileExists(path, ".wav") || fileExists(path, ".mp3")) return true;
    problem(where, "missing audio clip " + path + " (.wav or .mp3)");
    return false;
}

// An absent file is blamed on `where`, which names it; a file that is there but unreadable as PNG
// is blamed on itself, so ten users of one bad image still make one line.
bool AssetCheck::needPng(const std::string& path, const std::string& where, const char* what) {
    checked_.insert(path);
    if (!fileExists(path, ".png")) {
        problem(where, std::string("missing ") + what + " " + path + ".png");
        return false;
    }
    if (!pngSize(res_.filePath(path, ".png"))) {
        problem(path + ".png", "not a PNG image");
        return false;
    }
    return true;
}

bool AssetCheck::needTexture(const std::string& path, const std::string& where) {
    return needPng(path, where, "texture");
}

bool AssetCheck::needPicture(const std::string& path, const std::string& where) {
    return needPng(path, where, "picture");
}

bool AssetCheck::needMaterial(const std::string& path, const std::string& where) {
    auto j = needJson(path, where, false);
    if (!j) return false;
    Material m;
    std::string error;
    if (!Material::parse(*j, m, &error)) {
        problem(path + ".json", "not a material: " + error);
        return false;
    }
    // A material without a texture is sound. Otherwise the material's own file becomes the
    // `where`, since that is where the wrong texture path would be corrected.
    return !m.texture || needTexture(*m.texture, path + ".json");
}

std::optional<nlohmann::json> AssetCheck::needJson(const std::string& path, const std::string& where, bool array) {
    checked_.insert(path);
    if (!fileExists(path, ".json")) {
        problem(where, "missing " + path + ".json");
        return std::nullopt;
    }
    auto text = res_.readText(path, ".json");
    // With exceptions turned off, bad syntax gives a discarded value; text that could not be read
    // gives a JSON null. Neither passes the test below, so both end in the same message.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (j.is_discarded() || (array ? !j.is_array() : !j.is_object())) {
        problem(path + ".json", array ? "not a JSON array" : "not a JSON object");
        return std::nullopt;
    }
    return j;
}

// Sorts by the part before the first slash: "Atlas/common" has the top "Atlas", and dropping its
// first six characters leaves the atlas name "common". An unknown folder answers false without
// recording a problem, so reporting that is up to the caller.
bool AssetCheck::needByPrefix(const std::string& path, const std::string& where) {
    auto top = path.substr(0, path.find('/'));
    if (top == "Prefabs" || top == "Scenes") return needTemplate(path, where);
    if (top == "Audios") return needClip(path, where);
    if (top == "Textures") return needTexture(path, where);
    if (top == "Images") return needPicture(path, where);
    if (top == "Materials") return needMaterial(path, where);
    if (top == "Animations") return needJson(path, where, false).has_value();
    if (top == "datas") return needJson(path, where, true).has_value();
    if (top == "Atlas") return needAtlas(path.substr(6), where);
    return false;
}

// Walks the folder itself, so an atlas that nothing names is checked too, and adds the test of
// index against image that atlas() does not make.
void AssetCheck::checkAtlases() {
    std::error_code ec;
    fs::path dir = fs::path(res_.root()) / "Atlas";
    if (!fs::is_directory(dir, ec)) return;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = "Atlas/" + name;
        auto a = atlas(name, path + ".json");
        if (!a) continue;
        auto size = fileExists(path, ".png") ? pngSize(res_.filePath(path, ".png")) : std::nullopt;
        if (!size) {
            problem(path + ".png", "missing or not a PNG image");
            continue;
        }
        // The engine drops sprites that lie outside the image.
        if (size->first < a->width() || size->second < a->height())
            problem(path + ".png", "the image is " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                                       ", smaller than the " + std::to_string(a->width()) + "x" +
                                       std::to_string(a->height()) + " its index needs");
    }
}

// Rows that are not objects are left out, so an index here can differ from the place in the file:
// for an object, a 5 and an object, "row 2" is reported and the third entry becomes index 1. The
// reference stays good while other tables load, because map entries do not move.
const std::vector<nlohmann::json>& AssetCheck::tableRows(const std::string& name) {
    auto it = tables_.find(name);
    if (it != tables_.end()) return it->second;
    std::vector<nlohmann::json> rows;
    const std::string path = "datas/" + name;
    if (auto j = needJson(path, "tables", true)) {
        for (size_t i = 0; i < j->size(); ++i) {
            if ((*j)[i].is_object())
                rows.push_back((*j)[i]);
            else
                problem(path + ".json", "row " + std::to_string(i + 1) + " is not an object");
        }
    }
    return tables_[name] = std::move(rows);
}

}  // namespace bw
