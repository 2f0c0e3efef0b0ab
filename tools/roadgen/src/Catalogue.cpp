/*
 * Runs the batch job: reads the song table, builds a High and a Low road for each usable song
 * whose beat map exists, then writes the scene templates and their materials. One bad song does
 * not stop the run; it is noted in the CatalogueReport and the loop goes on. Only an unreadable
 * table ends the job early. Each output passes through writeFile, and its resource path is listed
 * as written only after that succeeds.
 */
#include "Catalogue.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BeatMap.h"
#include "Palette.h"
#include "RoadBuilder.h"
#include "SceneBuilder.h"
#include "SchemeBuilder.h"
#include "SongVariant.h"

namespace roadgen {
namespace fs = std::filesystem;

namespace {

// A missing field and one that is not a number both give the fallback.
int intField(const nlohmann::json& row, const char* key, int fallback) {
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<int>() : fallback;
}

// A table value becomes part of a file name: it must name a file in its folder and nothing else.
bool plainName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char ch : s)
        if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0') return false;
    return true;
}

}  // namespace

// The "error:" prefix is what separates failures from warnings, so a new message that should fail
// the run must start with exactly that text. Entries in missing have no effect here.
bool CatalogueReport::ok() const {
    for (const std::string& p : problems)
        if (p.rfind("error:", 0) == 0) return false;
    return true;
}

bool writeFile(const std::string& file, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at because a folder that could not be made shows up as a failed
    // open just below.
    fs::create_directories(fs::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing before the stream state is tested brings out write errors, such as a full disk,
    // that buffered output would otherwise hide until the stream closes. The old content is
    // already gone by then, since opening truncates.
    return static_cast<bool>(out.flush());
}

CatalogueReport buildCatalogue(const CatalogueOptions& o) {
    CatalogueReport report;
    std::ifstream in(o.table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches together with a failed open.
    nlohmann::json rows = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || rows.is_discarded() || !rows.is_array()) {
        report.problems.push_back("error: cannot read the song table " + o.table);
        return report;
    }
    // Computed from the whole table before the filter on o.only, so a song gets the same variant
    // whether it is built alone or with the rest.
    const std::map<int, int> variants = songVariants(rows);
    std::map<int, int> songsOfScene;
    for (const nlohmann::json& row : rows) {
        int id = intField(row, "song_id", 0);
        int scene = intField(row, "scene", 1);
        auto note = row.find("song_note");
        if (id <= 0 || note == row.end() || !note->is_string() || !plainName(note->get<std::string>())) {
            report.problems.push_back("error: a song row without a usable song_id and song_note: " + row.dump());
            continue;
        }
        // This is reported as an error but does not skip the song: its road is still built, with
        // the palette that paletteOf falls back to.
        if (!hasPalette(scene))
            report.problems.push_back("error: song " + std::to_string(id) + " names scene " + std::to_string(scene) +
                                      ", which has no look");
        // Comparing for equality rather than greater-than makes the warning appear once per scene,
        // at the first song beyond kVariants. The count comes before the filter below, so building
        // one song still checks the full table.
        if (++songsOfScene[scene] == kVariants + 1)
            report.problems.push_back("scene " + std::to_string(scene) + " has more than " + std::to_string(kVariants) +
                                      " songs: their looks repeat");
        if (o.only && id != o.only) continue;
        // Songs marked isHotFixSong 1 have their map in the cdn folder, the others in datas under
        // assets.
        std::string file = intField(row, "isHotFixSong", 0) == 1
                               ? o.cdn + "/" + note->get<std::string>() + ".json"
                               : o.assets + "/datas/" + note->get<std::string>() + ".json";
        if (!fs::exists(file)) {
            report.missing.push_back(std::to_string(id) + " (" + file + ")");
            continue;
        }
        std::string why;
        auto map = readBeatMap(file, &why);
        if (!map) {
            report.problems.push_back("error: song " + std::to_string(id) + ": " + why);
            continue;
        }
        RoadLayout layout = layoutFor(*map);
        for (RoadDetail detail : {RoadDetail::High, RoadDetail::Low}) {
            auto v = variants.find(id);
            RoadBuild road = buildRoad(*map, layout, id, scene, detail, v == variants.end() ? 0 : v->second);
            std::string res = std::string("Prefabs/") + roadFolder(detail) + "/" + std::to_string(id);
            if (!writeFile(o.assets + "/" + res + ".json", writeTemplate(road.root))) {
                report.problems.push_back("error: cannot write " + res);
                // Moves on to the other detail level, not to the next song, so one road can be
                // written when the other fails.
                continue;
            }
            report.written.push_back(res);
            if (detail == RoadDetail::High)
                for (const std::string& w : road.warnings)
                    report.problems.push_back("song " + std::to_string(id) + ": " + w);
        }
    }
    // Every scene is written, not only those the table names now, so a song can be moved to any of them.
    if (o.scenes)
        for (int scene = 1; scene <= kScenes; ++scene) {
            std::string res = "Prefabs/Scenes/scene" + std::to_string(scene);
            if (writeFile(o.assets + "/" + res + ".json", writeTemplate(buildScene(scene))))
                report.written.push_back(res);
            else
                report.problems.push_back("error: cannot write " + res);
            // Each scheme of a scene gets three materials, two for the road and one for the sky,
            // and each is reported on its own.
            for (int scheme = 1; scheme <= kSchemes; ++scheme)
                for (const auto& [mat, body] :
                     {std::pair{roadMaterialPath(scene, scheme), roadMaterial(scene, scheme)},
                      std::pair{roadMaterialPath(scene, scheme, true), roadMaterial(scene, scheme, true)},
                      std::pair{skyMaterialPath(scene, scheme), skyMaterial(scene, scheme)}}) {
                    if (writeFile(o.assets + "/" + mat + ".json", body))
                        report.written.push_back(mat);
                    else
                        report.problems.push_back("error: cannot write " + mat);
                }
        }
    return report;
}

}  // namespace roadgen
