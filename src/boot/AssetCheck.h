// Checks an assets folder against everything that names a resource in it: the
// tables (assets/datas), the templates (Prefabs and Scenes: their bases, component
// types and fields, sprites, clips, textures, materials, animations) and the
// resource families the game's code builds from names and ids. Each problem is one
// line, "path: what is wrong"; `beatway --check-assets` prints them.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"

namespace bw {

class Atlas;

class AssetCheck {
public:
    // The folder checked; "" finds the game's own assets as the engine does.
    explicit AssetCheck(const std::string& assetsDir);
    ~AssetCheck();

    // Runs every check once; the problems, sorted, one line each.
    const std::vector<std::string>& run();
    // Resources looked at by the last run (for the summary line).
    size_t checkedCount() const { return checked_.size(); }
    const std::string& root() const { return res_.root(); }

    // Registers every component type a running game knows, as the check needs them.
    static void registerComponentTypes();
    // The command: prints each problem, or a summary when there is none, and answers
    // the process exit code (1 on any problem).
    static int runCommand(const std::string& assetsDir);

    // What the parts of the check share (each records a problem against `where` when the
    // resource is missing or malformed, and answers whether it is sound).
    void problem(const std::string& where, const std::string& what);
    bool needSprite(const std::string& atlas, const std::string& sprite, const std::string& where);
    bool needAtlas(const std::string& atlas, const std::string& where);
    bool needTemplate(const std::string& path, const std::string& where);
    bool needClip(const std::string& path, const std::string& where);
    bool needTexture(const std::string& path, const std::string& where);
    bool needMaterial(const std::string& path, const std::string& where);
    bool needPicture(const std::string& path, const std::string& where);
    // A JSON file that must parse (arrays of rows for tables and beat maps).
    std::optional<nlohmann::json> needJson(const std::string& path, const std::string& where, bool array);
    // Any resource path a template field holds, by its top folder; false when unknown.
    bool needByPrefix(const std::string& path, const std::string& where);
    // A table's rows ("datas/" + name), empty (reported) when missing or malformed.
    const std::vector<nlohmann::json>& tableRows(const std::string& name);
    Resources& resources() { return res_; }

private:
    std::shared_ptr<Atlas> atlas(const std::string& name, const std::string& where);
    bool fileExists(const std::string& path, const std::string& ext) const;
    bool needPng(const std::string& path, const std::string& where, const char* what);
    void checkAtlases();
    void checkTemplates();
    void checkTables();
    void checkRewards();
    void checkCodeNames();

    Resources res_;
    std::set<std::string> problems_;
    std::vector<std::string> sorted_;
    std::set<std::string> checked_;
    std::map<std::string, std::shared_ptr<Atlas>> atlases_;
    std::set<std::string> badAtlases_;
    std::map<std::string, bool> templates_;
    std::map<std::string, std::vector<nlohmann::json>> tables_;
    bool ran_ = false;
};

}  // namespace bw
