// roadgen: lays the song roads and writes the scene templates.
//
//   roadgen build --root DIR [--only SONG_ID] [--no-scenes]
//       every catalogue song of DIR/assets/datas/songlist_uitest.json with a
//       beat map: DIR/assets/Prefabs/curvedRoad/<id>.json and curvedRoadLow/<id>.json;
//       and DIR/assets/Prefabs/Scenes/scene<n>.json for every scene the table uses.
//   roadgen road MAP.json SONG_ID SCENE OUT_DIR
//       one road from one map, both variants, under OUT_DIR/curvedRoad[Low]/.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BeatMap.h"
#include "Catalogue.h"
#include "RoadBuilder.h"

namespace {

// Returns 2, which sets a bad command line apart from a run that failed, which ends with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: roadgen build --root DIR [--only SONG_ID] [--no-scenes]\n"
                 "       roadgen road MAP.json SONG_ID SCENE OUT_DIR\n");
    return 2;
}

// Fills CatalogueOptions from the arguments, hands them to buildCatalogue and prints its report.
// Options start at index 2, after the program name and the command.
int build(int argc, char** argv) {
    roadgen::CatalogueOptions o;
    std::string root;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // An option with a value matches only when another argument follows, so a trailing
        // "--root" falls through to the usage error. The ++i steps over the value so that it is
        // not read as an option.
        if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            o.only = std::atoi(argv[++i]);
        else if (a == "--no-scenes")
            o.scenes = false;
        else
            return usage();
    }
    if (root.empty()) return usage();
    o.assets = root + "/assets";
    o.table = o.assets + "/datas/songlist_uitest.json";
    o.cdn = root + "/content/cdn/velkamore/car";
    roadgen::CatalogueReport r = roadgen::buildCatalogue(o);
    for (const std::string& w : r.written) std::printf("wrote %s\n", w.c_str());
    // A song without a beat map goes to stdout and does not change the exit code; only a problem
    // starting with "error:" makes ok() false.
    for (const std::string& m : r.missing) std::printf("no beat map yet: %s\n", m.c_str());
    for (const std::string& p : r.problems) std::fprintf(stderr, "%s\n", p.c_str());
    return r.ok() ? 0 : 1;
}

int road(int argc, char** argv) {
    // Six is the program name, the command and its four operands.
    if (argc != 6) return usage();
    std::string why;
    auto map = roadgen::readBeatMap(argv[2], &why);
    if (!map) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    int id = std::atoi(argv[3]), scene = std::atoi(argv[4]);
    std::string out = argv[5];
    // The layout is built once, outside the loop, so the High and Low roads follow the same curve.
    roadgen::RoadLayout layout = roadgen::layoutFor(*map);
    for (auto detail : {roadgen::RoadDetail::High, roadgen::RoadDetail::Low}) {
        roadgen::RoadBuild b = roadgen::buildRoad(*map, layout, id, scene, detail);
        std::string file = out + "/" + roadgen::roadFolder(detail) + "/" + std::to_string(id) + ".json";
        if (!roadgen::writeFile(file, roadgen::writeTemplate(b.root))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu nodes)\n", file.c_str(), b.root.count());
        // Both passes collect the turn cue warnings, so printing those of the High pass alone
        // shows them once.
        if (detail == roadgen::RoadDetail::High)
            for (const std::string& w : b.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string cmd = argv[1];
    if (cmd == "build") return build(argc, argv);
    if (cmd == "road") return road(argc, argv);
    return usage();
}
