// Regenerating the shipped content: a road template in both variants for
// every catalogue song whose beat map is on hand, and the scene template of
// every scene number the catalogue uses.
#pragma once
#include <string>
#include <vector>

namespace roadgen {

struct CatalogueOptions {
    std::string table;   // the song table (songlist_uitest.json)
    std::string assets;  // the game's assets folder: maps in datas/, templates written under Prefabs/
    std::string cdn;     // where downloaded maps are kept (the content server's folder velkamore/car/)
    int only = 0;        // one song id, or 0 for all
    bool scenes = true;  // write the scene templates (and their colour schemes' materials) too
};

struct CatalogueReport {
    std::vector<std::string> written;   // resource paths
    std::vector<std::string> missing;   // songs without a beat map yet
    std::vector<std::string> problems;  // bad rows, unreadable maps, warnings
    bool ok() const;                    // nothing failed to be written
};

// Writes every road and scene; answers what happened.
CatalogueReport buildCatalogue(const CatalogueOptions& options);

// Writes `text` to `file` (creating its folder); false when it cannot.
bool writeFile(const std::string& file, const std::string& text);

}  // namespace roadgen
