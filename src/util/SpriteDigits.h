// Numbers drawn as digit sprites ("fh_t_3", "jsjs_t_7"). Where the atlas has
// no such sprite the digit is written by the Text of the node's child "num"
// instead (and the image is left clear), so a number always reads.
#pragma once
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"

namespace bw {

class GameObject;

class SpriteDigits {
public:
    // Shows `digit` (0..9) on `node`: its Image takes prefix + digit from `atlas`, or
    // its child "num" shows the digit when there is no such sprite.
    static void show(GameObject* node, const std::shared_ptr<Atlas>& atlas, const std::string& prefix, int digit);
    // What `node` shows: the sprite's name, or prefix + the text of "num" ("" when neither).
    static std::string shown(const GameObject* node, const std::string& prefix);
};

}  // namespace bw
