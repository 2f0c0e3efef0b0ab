// How a garage item or a song is drawn wherever it is offered (list items,
// pop-ups): the nodes under `root` named "icon", "name", "bottom_bg/Text",
// "pinzhi1", "pinzhi2" and "guanzi/color" are filled where they exist.
#pragma once
#include <string>

namespace bw {

class GameObject;

class GarageItemArt {
public:
    // "icon" = the car's icon, "name", "bottom_bg/Text" = "HP:" + hp, the quality frames.
    static void fillCar(GameObject* root, int id);
    // "guanzi/color" tinted with the paint's colour.
    static void fillPaint(GameObject* root, int id);
    // "icon" = "sticker" + id (shop atlas), "bottom_bg/Text" = the coin bonus, the quality frames.
    static void fillSticker(GameObject* root, int id, bool iconNativeSize);
    // "icon" = "wheel" + id (shop atlas), "bottom_bg/Text" = the score bonus, the quality frames.
    static void fillWheel(GameObject* root, int id, bool iconNativeSize);
    // "name" = the song's name, "icon" = its cover.
    static void fillSong(GameObject* root, int id);
    // The label of a bonus factor: the key's text, "+", the factor in whole percent, "%".
    static std::string bonusText(const std::string& key, float factor);
    // A bonus factor in whole percent, truncated (0.05 gives 5).
    static int bonusPercent(float factor);
};

}  // namespace bw
