/*
 * Builds a banner strip from UI nodes on a canvas of its own and shows or hides it by switching
 * the root node. create() must come first: until then setVisible() and setBackground() do nothing,
 * while setAdaptive() is remembered and applied by the layout() that create() ends with. The view
 * owns the root and destroys it with itself.
 */
#include "platform/sdk/AdBannerView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/sdk/AdUiKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {
constexpr float kFixedHeight = 100;
}

AdBannerView::~AdBannerView() {
    if (GameObject* r = root_.get()) GameObject::destroy(r);
}

void AdBannerView::create(bool atBottom, const std::string& iconSprite) {
    if (root_) return;
    using namespace adui;
    atBottom_ = atBottom;
    GameObject* root = canvasRoot("AdBanner", kBannerOrder);
    root_ = Ref<GameObject>(root);
    GameObject* strip = node(root, "strip", {Canvas::layoutSize().x, kFixedHeight});
    strip_ = Ref<GameObject>(strip);
    background_ = Ref<Image>(paint(strip, rgb(0x000000), true));
    GameObject* badge = node(strip, "badge", {52, 32}, {-0.5f, 0.5f}, {-0.5f, 0.5f}, {10, -8});
    paint(badge, rgb(0xffe53b));
    label(fill(badge, "text"), "Ad", 22, rgb(0x10202a), true);
    GameObject* icon = node(strip, "icon", {72, 72}, {-0.5f, 0}, {-0.5f, 0}, {72, 0});
    Image* art = paint(icon, rgb(0xffffff));
    if (!iconSprite.empty()) art->setSpriteName(iconSprite);
    // Reached with no icon name and also when the name gave no sprite; a coloured square with a
    // smaller one inside then stands in.
    if (!art->sprite()) {
        art->setColor(rgb(0xff3cac));
        paint(node(icon, "inner", {28, 28}), rgb(0x00e5ff));
    }
    GameObject* title = node(strip, "title", {420, 40}, {-0.5f, 0}, {-0.5f, 0}, {156, 14});
    label(title, "BEATWAY", 32, rgb(0xffffff), true)->align = Text::Align::Left;
    GameObject* sub = node(strip, "subtitle", {420, 32}, {-0.5f, 0}, {-0.5f, 0}, {156, -20});
    label(sub, "New songs on the road every week", 24, rgb(0xc8c8d8))->align = Text::Align::Left;
    GameObject* get = node(strip, "btn_get", {120, 56}, {0.5f, 0}, {0.5f, 0}, {-20, 0});
    paint(get, rgb(0x35e0a1));
    label(fill(get, "text"), "GET", 28, rgb(0x10202a), true);
    // Hidden until setVisible(true); layout() works on the strip directly, so it can size it while
    // the root is inactive.
    root->setActive(false);
    layout();
}

void AdBannerView::layout() {
    GameObject* strip = strip_.get();
    if (!strip) return;
    Rect* r = strip->getComponent<Rect>();
    float width = Canvas::layoutSize().x;
    // An adaptive strip keeps the 320 x 50 proportion of a phone banner up to a cap.
    float height = adaptive_ ? std::clamp(width * 50.0f / 320.0f, 90.0f, 130.0f) : kFixedHeight;
    r->size = {width, height};
    // Anchor and pivot share the same edge, so the strip stays flush with it whatever its height.
    r->anchor = {0, atBottom_ ? -0.5f : 0.5f};
    r->pivot = {0, atBottom_ ? -0.5f : 0.5f};
}

void AdBannerView::setBackground(Color c) {
    if (Image* b = background_.get()) b->setColor(c);
}

void AdBannerView::setAdaptive(bool on) {
    adaptive_ = on;
    layout();
}

void AdBannerView::setVisible(bool on) {
    if (GameObject* r = root_.get()) {
        // Measured again at each showing, since the layout's width may have changed while the
        // strip was hidden.
        if (on) layout();
        r->setActive(on);
    }
}

bool AdBannerView::visible() const {
    GameObject* r = root_.get();
    return r && r->activeSelf();
}

}  // namespace bw
