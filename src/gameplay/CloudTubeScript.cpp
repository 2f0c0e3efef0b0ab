/*
 * Road surfaces are gathered once in awake(), and show() and update() then work on that list.
 * show() parses the whole text before it writes a colour to any surface, and update() lowers the
 * alpha of those colours frame by frame until it reaches 0. The list holds Refs, so surfaces
 * destroyed in the meantime are passed over.
 */
#include "gameplay/CloudTubeScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderColors.h"
#include "util/CommonUtil.h"

namespace bw {
namespace {

const char* const kSides[] = {"_ColorL", "_ColorR"};

// The whole text as one finite number, or an error naming it.
float number(const std::string& text) {
    // strtof sets errno only on failure, so an old value has to be cleared first. The check below
    // also turns down trailing text such as "0.5x", and "inf" or "nan", which strtof itself
    // accepts.
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        throw std::invalid_argument("'" + text + "' is not a number");
    return v;
}

// Only a road's mesh runs 0 to 1 across its width, which is how the shader tells left from right.
void gather(GameObject& node, std::vector<Ref<MeshRenderer>>& into) {
    if (auto* mr = node.getComponent<MeshRenderer>(); mr && node.getComponent<RoadMesh>()) into.emplace_back(mr);
    for (const auto& child : node.children()) gather(*child, into);
}

}  // namespace

CloudTubeScript* CloudTubeScript::s_instance() { return instanceOf<CloudTubeScript>(); }

void CloudTubeScript::awake() {
    registerInstance(this);
    // Clearing first keeps a repeated awake() from listing a surface twice.
    material_list.clear();
    gather(*gameObject(), material_list);
}

void CloudTubeScript::onDestroy() { unregisterInstance(this); }

void CloudTubeScript::show(const std::string& roadLight) {
    try {
        // "1-0-0-1&0-0-1-1" gives two sides of four numbers, red on the left and blue on the
        // right. As '-' separates the numbers, a negative one cannot be written.
        std::vector<std::string> sides = CommonUtil::split(roadLight, '&');
        std::vector<std::vector<std::string>> numbers;
        numbers.reserve(sides.size());
        for (const std::string& side : sides) numbers.push_back(CommonUtil::split(side, '-'));
        if (sides.size() != 2 || numbers[0].size() != 4 || numbers[1].size() != 4) {
            ToastScript::show("路灯Other配置错误:" + roadLight);
            return;
        }
        // Both colours are read before the loop over the surfaces; a bad number throws here and
        // leaves the lights as they were.
        Color colors[2];
        for (int s = 0; s < 2; ++s)
            colors[s] = {number(numbers[s][0]), number(numbers[s][1]), number(numbers[s][2]), number(numbers[s][3])};
        for (const Ref<MeshRenderer>& m : material_list)
            if (MeshRenderer* mr = m.get())
                for (int s = 0; s < 2; ++s) ShaderColors::on(*mr->gameObject()).set(kSides[s], colors[s]);
    } catch (const std::exception& e) {
        Log::error(std::string("CloudTubeScript.show异常：") + e.what());
    }
}

void CloudTubeScript::update(float dt) {
    for (const Ref<MeshRenderer>& m : material_list) {
        MeshRenderer* mr = m.get();
        if (!mr) continue;
        auto* lights = mr->gameObject()->getComponent<ShaderColors>();
        if (!lights) continue;
        for (const char* side : kSides) {
            Color c = lights->get(side);
            // A side that has faded out is skipped, so it costs no further writes.
            if (c.a <= 0) continue;
            // Only the alpha changes. From 1, a frame of 0.1 seconds leaves 0.8; the last step is
            // clamped so that it does not go below 0.
            c.a = std::max(0.0f, c.a - kFadePerSecond * dt);
            lights->set(side, c);
        }
    }
}

}  // namespace bw
