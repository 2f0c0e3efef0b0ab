#include "platform/sdk/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/sdk/AdUiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

constexpr float kRoadWidth = 440;
constexpr float kLane = 140;
constexpr float kScroll = 520;  // layout units per second the road moves toward the viewer
constexpr int kDashes = 7;
constexpr float kDashGap = 160;
constexpr int kBlocks = 6;
constexpr float kBlockGap = 230;

float wrap(float v, float span) {
    float m = std::fmod(v, span);
    return m < 0 ? m + span : m;
}

std::string countdownText(bool rewarded, float remaining) {
    int s = static_cast<int>(std::ceil(remaining));
    return rewarded ? "Reward in " + std::to_string(s) + " s" : std::to_string(s);
}

}  // namespace

AdVideoOverlay::~AdVideoOverlay() { dismiss(); }

void AdVideoOverlay::dismiss() {
    if (GameObject* r = root_.get()) GameObject::destroy(r);
    root_.reset();
}

void AdVideoOverlay::open(bool rewarded, float seconds) {
    dismiss();
    rewarded_ = rewarded;
    seconds_ = std::max(0.5f, std::isfinite(seconds) ? seconds : 5.0f);
    remaining_ = seconds_;
    endCard_ = 0;
    clock_ = 0;
    onEndCard_ = closeAsked_ = clickAsked_ = false;
    build(rewarded);
    animate();
}

void AdVideoOverlay::build(bool rewarded) {
    using namespace adui;
    Vec2 layout = Canvas::layoutSize();
    float safeTop = Screen::safeArea().height > 0 ? (Screen::height() - Screen::safeArea().height) * Canvas::unitsPerPixel()
                                                  : 0.0f;
    GameObject* root = canvasRoot("AdOverlay", kOverlayOrder);
    root_ = Ref<GameObject>(root);
    paint(fill(root, "bg"), rgb(0x120a2e), true);

    // Evening sky in bands, lighter toward the horizon.
    const int bands = 8;
    float skyH = layout.y * 0.5f + 100;
    for (int i = 0; i < bands; ++i) {
        float t = i / float(bands - 1);
        Color c = Color::lerp(rgb(0x2b1055), rgb(0xd53369), t);
        GameObject* b = node(root, "sky" + std::to_string(i), {layout.x, skyH / bands + 1}, {0, 0.5f}, {0, 0.5f},
                             {0, -t * (skyH - skyH / bands)});
        paint(b, c);
    }
    GameObject* sun = node(root, "sun", {220, 220}, {0, 0}, {0, 0}, {0, 130});
    paint(sun, rgb(0xffb347));

    GameObject* road = node(root, "road", {kRoadWidth, layout.y * 0.5f + 100}, {0, -0.5f}, {0, -0.5f});
    paint(road, rgb(0x1c1c28));
    roadBottom_ = -layout.y * 0.5f;
    roadTop_ = 100;
    for (int side : {-1, 1}) {
        GameObject* edge = node(root, side < 0 ? "edgeL" : "edgeR", {8, layout.y * 0.5f + 100}, {0, -0.5f},
                                {0, -0.5f}, {side * kRoadWidth * 0.5f, 0});
        paint(edge, rgb(0x35e0a1));
        for (int i = 0; i < kDashes; ++i) {
            GameObject* d = node(root, "dash", {8, 70}, {0, 0}, {0, 0}, {side * kLane * 0.5f, 0});
            paint(d, rgb(0xffffff, 0.7f));
            dashes_.push_back(Ref<GameObject>(d));
        }
    }
    const int colours[] = {0x00e5ff, 0xff3cac, 0xffe53b};
    for (int i = 0; i < kBlocks; ++i) {
        GameObject* b = node(root, "beat", {96, 96});
        paint(b, rgb(colours[i % 3]));
        blocks_.push_back(Ref<GameObject>(b));
    }
    GameObject* car = node(root, "car", {96, 150});
    paint(car, rgb(0xff4d6d));
    paint(node(car, "glass", {70, 40}, {0, 0.5f}, {0, 0.5f}, {0, -28}), rgb(0x1b2a49));
    car_ = Ref<GameObject>(car);

    GameObject* title = node(root, "title", {layout.x - 60, 140}, {0, 0.5f}, {0, 0.5f}, {0, -260 - safeTop});
    label(title, "BEATWAY", 112, rgb(0xffffff), true);
    GameObject* sub = node(root, "subtitle", {layout.x - 60, 60}, {0, 0.5f}, {0, 0.5f}, {0, -400 - safeTop});
    label(sub, "Race the rhythm. Free to play.", 40, rgb(0xffe0f0));
    GameObject* play = node(root, "btn_play", {380, 104}, {0, 0.5f}, {0, 0.5f}, {0, -500 - safeTop});
    Button* playBtn = button(play, rgb(0x35e0a1));
    label(fill(play, "text"), "PLAY NOW", 46, rgb(0x10202a), true);
    playBtn->addListener([this] { clickAsked_ = true; });

    // Top bar: the "Ad" badge at the left, countdown and close at the right.
    GameObject* badge = node(root, "badge", {76, 46}, {-0.5f, 0.5f}, {-0.5f, 0.5f}, {28, -28 - safeTop});
    paint(badge, rgb(0xffe53b));
    label(fill(badge, "text"), "Ad", 30, rgb(0x10202a), true);
    GameObject* count = node(root, "countdown", {300, 60}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-128, -22 - safeTop});
    Text* countText = label(count, countdownText(rewarded, remaining_), 34, rgb(0xffffff), true);
    countText->align = Text::Align::Right;
    countdown_ = Ref<Text>(countText);
    GameObject* close = node(root, "btn_close", {84, 84}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-24, -10 - safeTop});
    Button* closeBtn = button(close, rgb(0x000000, 0.55f));
    for (float angle : {45.0f, -45.0f}) {
        GameObject* bar = node(close, "x", {46, 8});
        bar->transform().setLocalEulerAngles({0, 0, angle});
        paint(bar, rgb(0xffffff));
    }
    closeBtn->addListener([this] { closeAsked_ = true; });

    GameObject* hint = node(root, "hint", {layout.x - 60, 56}, {0, -0.5f}, {0, -0.5f}, {0, 40});
    hint_ = Ref<Text>(label(hint, rewarded ? "Watch to the end to get your reward" : "Advertisement", 30,
                            rgb(0xffffff, 0.85f)));
    GameObject* bar = node(root, "progress", {layout.x, 12}, {0, -0.5f}, {0, -0.5f});
    paint(bar, rgb(0xffffff, 0.25f));
    GameObject* barFill = node(root, "progress_fill", {layout.x, 12}, {0, -0.5f}, {0, -0.5f});
    Image* fillImg = paint(barFill, rgb(0xffe53b));
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    progress_ = Ref<Image>(fillImg);
}

void AdVideoOverlay::animate() {
    float span = roadTop_ - roadBottom_;
    for (size_t i = 0; i < dashes_.size(); ++i)
        if (GameObject* d = dashes_[i].get()) {
            Vec3 p = d->transform().localPosition();
            float y = roadTop_ - wrap((i % kDashes) * kDashGap + clock_ * kScroll, kDashes * kDashGap);
            d->transform().setLocalPosition({p.x, y, 0});
            d->setActive(y > roadBottom_ && y < roadTop_);
        }
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (GameObject* b = blocks_[i].get()) {
            float y = roadTop_ - wrap(i * kBlockGap + clock_ * kScroll, kBlocks * kBlockGap);
            float lane = (static_cast<int>(i * 7 % 3) - 1) * kLane;
            // Nearer blocks look bigger, as down a road.
            float near = std::clamp((roadTop_ - y) / span, 0.0f, 1.0f);
            b->transform().setLocalPosition({lane * (0.45f + 0.55f * near), y, 0});
            b->transform().setLocalScale({0.45f + 0.7f * near, 0.45f + 0.7f * near, 1});
            b->setActive(y > roadBottom_ + 180 && y < roadTop_);
        }
    if (GameObject* c = car_.get()) c->transform().setLocalPosition({std::sin(clock_ * 2.4f) * kLane, roadBottom_ + 200, 0});
    if (Image* p = progress_.get()) p->fillAmount = std::clamp(1 - remaining_ / seconds_, 0.0f, 1.0f);
}

void AdVideoOverlay::showEndCard() {
    onEndCard_ = true;
    if (Text* c = countdown_.get()) c->setText("");
    if (Text* h = hint_.get()) h->setText(rewarded_ ? "Reward earned!" : "Thanks for watching");
}

AdVideoOverlay::Events AdVideoOverlay::tick(float dt) {
    Events ev;
    if (!isOpen()) return ev;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    clock_ += dt;
    if (clickAsked_) {
        clickAsked_ = false;
        ev.clicked = true;
    }
    if (closeAsked_) {
        dismiss();
        ev.closed = true;
        return ev;
    }
    if (!onEndCard_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            remaining_ = 0;
            ev.finished = true;
            showEndCard();
        } else if (Text* c = countdown_.get()) {
            std::string text = countdownText(rewarded_, remaining_);
            if (c->text() != text) c->setText(text);
        }
    } else {
        endCard_ += dt;
        if (endCard_ >= kEndCardSeconds) {
            dismiss();
            ev.closed = true;
            return ev;
        }
    }
    animate();
    return ev;
}

}  // namespace bw
