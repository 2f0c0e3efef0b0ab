// Every screen's sprite atlases by name, each loaded on first use and kept
// for the life of the game, so no screen reloads one.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"

namespace bw {

class AtlasUtil {
public:
    using AtlasPtr = std::shared_ptr<Atlas>;
    using Loader = std::function<AtlasPtr(const std::string& name)>;

    static AtlasPtr getAtlas_common();
    static AtlasPtr getAtlas_gameover();
    static AtlasPtr getAtlas_game();
    static AtlasPtr getAtlas_main();
    static AtlasPtr getAtlas_set();
    static AtlasPtr getAtlas_shop();
    static AtlasPtr getAtlas_shopHero();
    static AtlasPtr getAtlas_songicon();
    static AtlasPtr getAtlas_novice();
    static AtlasPtr getAtlas_gameResult();
    static AtlasPtr getAtlas_guanqia();
    static AtlasPtr getAtlas_review();
    static AtlasPtr getAtlas_car1();
    static AtlasPtr getAtlas_car2();
    static AtlasPtr getAtlas_car3();
    static AtlasPtr getAtlas_guide();
    static AtlasPtr getAtlas_passGiveCar();
    static AtlasPtr getAtlas_passTicket();
    static AtlasPtr getAtlas_rank();

    // Replaces how an atlas is loaded (default Atlas::load) for this game; tests count loads with it.
    static void setLoader(Loader loader);

private:
    static AtlasPtr get(AtlasPtr& slot, const char* name);
};

}  // namespace bw
