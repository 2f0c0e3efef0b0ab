// The code half of the asset check: the atlases, sprites, pictures, screens, set
// pieces and sounds the game's code asks for by fixed name.
#include <string>
#include <vector>

#include "boot/AssetCheck.h"
#include "frame/LayerManager.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

// Passes fixed names to the need methods and ignores their answers, so one missing resource does
// not hide the next. Problems are filed under "code", as no asset file holds these names. The
// lists are copies of names used elsewhere: a resource renamed in the code has to be renamed here
// as well.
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
        {"common", {"kong", "icon_1", "icon_2", "iconGold_1", "iconGold_2", "app_icon"}},
        {"shop", {"sd_che_1", "sd_che_2", "sd_ss_1", "sd_ss_2", "sd_tiet_1", "sd_tiet_2", "sd_lt_1", "sd_lt_2"}},
        {"game", {"yx_k", "yx_k_L", "cj_hp_di_l", "cj_hp_di", "star1", "star2", "kr_pic_1_2", "kr_pic_1_3"}},
        {"passTicket", {"txz_lv", "txz_lv_hui", "gou", "gold_3"}},
        {"set", {"sz_bt_1", "sz_bt_2"}},
        {"review", {"star", "star_l"}},
        {"rank", {"item_bg_2", "item_bg_3", "item_bg_4", "unknown"}},
        {"guide", {"guide1", "guide2", "guide3"}},
    };
    // Each atlas named in this table is also in the list above, so it is already in the atlas
    // cache by now. If "main" is missing, that shows as one line, not as fifteen more for its
    // sprites.
    for (const auto& [atlasName, names] : sprites)
        for (const std::string& s : names) needSprite(atlasName, s, code);
    // Each digit is a sprite of its own, "fh_t_0" to "fh_t_9" and "jsjs_t_0" to "jsjs_t_9", so a
    // gap in either run is named exactly.
    for (int d = 0; d <= 9; ++d) {
        needSprite("game", "fh_t_" + std::to_string(d), code);
        needSprite("passGiveCar", "jsjs_t_" + std::to_string(d), code);
    }
    // The space belongs to the file name: the first one looked for is "Images/Novice guide1.png".
    // Numbering starts at 1.
    for (int n = 1; n <= 3; ++n) needPicture("Images/Novice guide" + std::to_string(n), code);
    // A screen whose component the game registers must have its template.
    const ComponentRegistry& reg = ComponentRegistry::instance();
    // The cast relies on the layer values running from 0 to kLayerCount - 1 without gaps.
    for (int i = 0; i < LayerManager::kLayerCount; ++i) {
        std::string name = LayerManager::layerName(static_cast<LayerManager::Layer>(i));
        // A component may be registered under the layer's name or under that name with "Layer"
        // added; either one makes the template required, and the template's path uses the bare
        // name in both cases. A layer with neither is skipped, so its missing template is no
        // problem. With nothing registered, this loop would check nothing.
        if (reg.has(name) || reg.has(name + "Layer")) needTemplate("Prefabs/Layers/" + name, code);
    }
    // These are required whatever the registry holds. needTemplate only asks whether the .json
    // file exists; it does not open it, so a malformed template is not noticed by this loop. A
    // path that the layer loop has covered already does no harm, since paths and problems are both
    // kept in sets.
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
    // The paths mix kinds, so needByPrefix picks the check from the top folder:
    // "Prefabs/CarGhost/Car" is looked for as a template, "Textures/Space/Space_B" as a PNG. The
    // component goes into the `where`, giving "code (AirPlane)", which tells why the file is
    // wanted. A new entry must lie in a folder needByPrefix knows, because it answers false for
    // others without recording anything and that answer is dropped here.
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
