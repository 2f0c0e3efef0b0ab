// The parts of a song item (a home-list row, the recommended song, a
// settlement row) that more than one operation redraws: star slots, the
// favourite heart and the two preview buttons.
#pragma once
#include <memory>

#include "platform/assets/Atlas.h"

namespace bw {

class GameObject;
struct LocalSongData;

class HomeSongItem {
public:
    // The three slots "aixin1..3": shown for an unlocked song, lit up to its best stars.
    static void setStars(GameObject* item, const LocalSongData& record, const std::shared_ptr<Atlas>& atlas_main);
    // The heart "btn_aixin/Image".
    static void setHeart(GameObject* item, bool liked, const std::shared_ptr<Atlas>& atlas_main);
    // "btn_tryListenPause" while the song previews, "btn_tryListen" otherwise.
    static void setPreviewing(GameObject* item, bool previewing);
    // Sprite of a child image by name; nothing when the child, image or sprite is missing.
    static void setSprite(GameObject* item, const char* child, const std::shared_ptr<Atlas>& atlas,
                          const std::string& sprite);
    static void show(GameObject* item, const char* child, bool on);
};

}  // namespace bw
