/*
 * Draws once at start whether to swap the picture on the object's whole subtree, and logs a
 * warning when the swap found no mesh to change.
 */
#include "gameplay/SpaceTunnelScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "util/RandomUtil.h"

namespace bw {
namespace {

// The tunnel's meshes share one look; each carries the picture.
int retexture(GameObject& node, const std::string& texture) {
    int n = 0;
    // Renderers without a texture stay that way and are not counted, so a total of zero means
    // nothing was swapped.
    if (auto* mr = node.getComponent<MeshRenderer>(); mr && !mr->texture.empty()) {
        mr->texture = texture;
        ++n;
    }
    for (const auto& child : node.children()) n += retexture(*child, texture);
    return n;
}

}  // namespace

void SpaceTunnelScript::start() {
    if (RandomUtil::getRandom(1, 100, 0) > 50) return;
    if (retexture(*gameObject(), kAlternative) == 0)
        Log::warn("SpaceTunnelScript.start: '" + gameObject()->name() + "' has no textured mesh");
}

}  // namespace bw
