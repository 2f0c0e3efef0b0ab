/*
 * Finds the screen files on disk, digs nested node trees out of their JSON, and works out how
 * large a label's fitted text is and where it lands on the canvas. The overlap test loads each
 * listed path, passes its root to embeddedTemplates() and builds every tree it gets back.
 * textBlockBounds() relies on measure() and turns its pixels back into canvas units with the same
 * scale, so both depend on the canvas as it is when they are called.
 */
#include "ScreenTexts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/TextFit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw::test {
namespace {

bool isNode(const Json& v) { return v.is_object() && (v.contains("components") || v.contains("children")); }

// Looks only at the direct fields of each component, not inside arrays or plain objects there. An
// outer template is added before those nested in it, under a name such as
// "/GameSetCarLayer.demo_car".
void findEmbedded(const Json& node, const std::string& path, std::vector<EmbeddedTemplate>& out) {
    if (!node.is_object()) return;
    std::string here = path + "/" + node.value("name", std::string("?"));
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const Json& c : *comps)
            if (c.is_object())
                for (const auto& [key, value] : c.items())
                    if (isNode(value)) {
                        out.push_back({here + "." + key, value});
                        findEmbedded(value, here + "." + key, out);
                    }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const Json& k : *kids) findEmbedded(k, here, out);
}

}  // namespace

// Gives an empty string for root itself; if root is not above the node, the path runs up to the
// topmost parent.
std::string pathBelow(const GameObject* o, const GameObject* root) {
    std::string path;
    for (; o && o != root; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

std::vector<std::string> screenTemplates() {
    std::vector<std::string> paths;
    for (auto& e : std::filesystem::directory_iterator(std::string(BW_SOURCE_DIR) + "/assets/Prefabs/Layers"))
        if (e.path().extension() == ".json") paths.push_back("Prefabs/Layers/" + e.path().stem().string());
    // Directory order is unspecified, so sorting keeps reports in a steady order.
    std::sort(paths.begin(), paths.end());
    paths.push_back("Prefabs/Home/HomeSongItem");
    return paths;
}

std::vector<EmbeddedTemplate> embeddedTemplates(const Json& root) {
    std::vector<EmbeddedTemplate> out;
    findEmbedded(root, "", out);
    return out;
}

// The node must carry a Text. The box is rounded down to whole pixels, so 100 units at 1.5 units
// per pixel count as 66.
Measured measure(FontStack& fonts, const GameObject* node, const std::string& shown) {
    const Text* text = node->getComponent<Text>();
    Vec2 box = Rect::sizeOf(node);
    float upp = Canvas::unitsPerPixel();
    TextRequest req = TextFit::requestFor(*text, box, upp);
    FittedText fitted = TextFit::fit(fonts, Text::parseRich(shown, text->color(), text->richText), req);
    return {fitted.width, fitted.height, fitted.pixelSize, static_cast<int>(std::floor(box.x / upp)),
            static_cast<int>(std::floor(box.y / upp))};
}

void textBlockBounds(FontStack& fonts, const GameObject* node, const std::string& shown, Vec2& lo, Vec2& hi) {
    const Text* text = node->getComponent<Text>();
    Measured m = measure(fonts, node, shown);
    float upp = Canvas::unitsPerPixel();
    Vec2 box = Rect::sizeOf(node);
    Vec2 size{static_cast<float>(m.width) * upp, static_cast<float>(m.height) * upp};
    // The same offsets UiRenderer::addText gives the block inside the box.
    float x = 0, y = 0;
    // Offsets run from the box's centre, and centred text keeps zero. A block 80 wide,
    // left-aligned in a box of 200, moves by -60 and covers -100 to -20.
    if (text->align == Text::Align::Left)
        x = (size.x - box.x) * 0.5f;
    else if (text->align == Text::Align::Right)
        x = (box.x - size.x) * 0.5f;
    if (text->verticalAlign == Text::VerticalAlign::Top)
        y = (box.y - size.y) * 0.5f;
    else if (text->verticalAlign == Text::VerticalAlign::Bottom)
        y = (size.y - box.y) * 0.5f;
    Affine2 place = Rect::canvasMatrixOf(node) * Affine2{1, 0, 0, 1, x, y};
    Vec2 half = size * 0.5f;
    // Absolute values give the upright bounds of a turned block: 80 by 20 turned a quarter has
    // half extents 10 and 40.
    float ex = std::fabs(place.a * half.x) + std::fabs(place.c * half.y);
    float ey = std::fabs(place.b * half.x) + std::fabs(place.d * half.y);
    lo = {place.tx - ex, place.ty - ey};
    hi = {place.tx + ex, place.ty + ey};
}

}  // namespace bw::test
