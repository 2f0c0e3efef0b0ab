#include "platform/sdk/AdUiKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw::adui {

GameObject* canvasRoot(const std::string& name, int order) {
    GameObject* root = GameObject::create(name);
    root->addComponent<Canvas>()->order = order;
    Rect* r = root->addComponent<Rect>();
    r->stretch = true;
    r->size = {0, 0};
    return root;
}

GameObject* node(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    GameObject* o = GameObject::create(name, parent);
    Rect* r = o->addComponent<Rect>();
    r->size = size;
    r->anchor = anchor;
    r->pivot = pivot;
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    return o;
}

GameObject* fill(GameObject* parent, const std::string& name) {
    GameObject* o = node(parent, name, {0, 0});
    o->getComponent<Rect>()->stretch = true;
    return o;
}

Image* paint(GameObject* o, Color c, bool blocks) {
    Image* img = o->addComponent<Image>();
    img->setColor(c);
    img->raycastTarget = blocks;
    return img;
}

Text* label(GameObject* o, const std::string& text, int size, Color c, bool bold) {
    Text* t = o->addComponent<Text>();
    t->richText = false;
    t->fontSize = size;
    t->bold = bold;
    t->overflow = Text::Overflow::Shrink;
    t->setColor(c);
    t->setText(text);
    return t;
}

Button* button(GameObject* o, Color face) {
    // The face has to catch presses, which paint() leaves off by default.
    paint(o, face, true);
    return o->addComponent<Button>();
}

// Takes 0xRRGGBB: 0x35e0a1 splits into 53, 224 and 161, giving about 0.21, 0.88 and 0.63.
Color rgb(int hex, float alpha) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

}  // namespace bw::adui
