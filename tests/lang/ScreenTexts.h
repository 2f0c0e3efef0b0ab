// What the interface checks of this folder share: the screens and item
// templates to load, node paths for their reports, and a label's text block
// as the renderer fits it to the label's box.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/FontStack.h"

namespace bw::test {

// The node's names from below `root` down to it, joined by "/".
std::string pathBelow(const GameObject* o, const GameObject* root);

// Every screen template ("Prefabs/Layers/..."), sorted, then the item templates
// kept as files of their own.
std::vector<std::string> screenTemplates();

// The item templates a template carries inside its components' fields (the rows
// and tiles a screen copies into its lists), each with the field's place as its name.
struct EmbeddedTemplate {
    std::string name;
    Json node;
};
std::vector<EmbeddedTemplate> embeddedTemplates(const Json& root);

struct Measured {
    int width = 0, height = 0, pixelSize = 0;  // the block as drawn, in pixels
    int boxWidth = 0, boxHeight = 0;           // the node's box, in pixels
    bool fits() const { return width <= boxWidth && height <= boxHeight; }
};

// The block the renderer would draw for `shown` on this Text node, against the node's box.
Measured measure(FontStack& fonts, const GameObject* node, const std::string& shown);

// Where that block lies on the canvas (lo, hi corners), placed in the box by the
// label's alignment as the renderer places it.
void textBlockBounds(FontStack& fonts, const GameObject* node, const std::string& shown, Vec2& lo, Vec2& hi);

}  // namespace bw::test
