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

constexpr float kHorizon = 60;     // where the road meets the sky, canvas y
constexpr float kFarWidth = 90;    // road width at the horizon
constexpr float kNearWidth = 660;  // road width at the bottom edge
constexpr float kScroll = 0.45f;   // road lengths per second coming toward the viewer
constexpr int kDashes = 7;
constexpr int kBlocks = 5;

// fmod keeps the sign of v, so a negative remainder is moved up by one span: wrap(-0.25, 1) gives
// 0.75.
float wrap(float v, float span) {
    float m = std::fmod(v, span);
    return m < 0 ? m + span : m;
}

// Rounds up, so 4.2 shows 5 and 0.1 still shows 1; 0 is not shown while time remains.
std::string countdownText(bool rewarded, float remaining) {
    int s = static_cast<int>(std::ceil(remaining));
    return rewarded ? "Reward in " + std::to_string(s) + " s" : std::to_string(s);
}

}  // namespace

AdVideoOverlay::~AdVideoOverlay() { dismiss(); }

void AdVideoOverlay::dismiss() {
    if (GameObject* r = root_.get()) GameObject::destroy(r);
    root_.reset();
    dashes_.clear();
    blocks_.clear();
}

void AdVideoOverlay::open(bool rewarded, float seconds) {
    dismiss();
    rewarded_ = rewarded;
    // At least half a second, and 5 for NaN or infinity: animate() divides by seconds_, so it must
    // not be zero.
    seconds_ = std::max(0.5f, std::isfinite(seconds) ? seconds : 5.0f);
    remaining_ = seconds_;
    endCard_ = 0;
    clock_ = 0;
    onEndCard_ = closeAsked_ = clickAsked_ = false;
    build(rewarded);
    animate();
}

// Road width at canvas height y, linear from 90 at the horizon to 660 at the bottom: halfway down
// it is 90 + 570 * 0.5 = 375. It reads roadTop_ and roadBottom_, so build() sets those before its
// first call; heights beyond either end are clamped.
float AdVideoOverlay::widthAt(float y) const {
    float t = std::clamp((roadTop_ - y) / (roadTop_ - roadBottom_), 0.0f, 1.0f);
    return kFarWidth + (kNearWidth - kFarWidth) * t;
}

void AdVideoOverlay::build(bool rewarded) {
    using namespace adui;
    Vec2 layout = Canvas::layoutSize();
    float safeTop = (Screen::height() - Screen::safeArea().height) * Canvas::unitsPerPixel();
    GameObject* root = canvasRoot("AdOverlay", kOverlayOrder);
    root_ = Ref<GameObject>(root);
    paint(fill(root, "bg"), rgb(0x120a2e), true);
    roadBottom_ = -layout.y * 0.5f;
    roadTop_ = kHorizon;

    // Evening sky in bands, lighter toward the horizon.
    const int bands = 9;
    float skyH = layout.y * 0.5f - kHorizon;
    for (int i = 0; i < bands; ++i) {
        float t = i / float(bands - 1);
        GameObject* b =
            node(root, "sky", {layout.x, skyH / bands + 1}, {0, 0.5f}, {0, 0.5f}, {0, -t * (skyH - skyH / bands)});
        paint(b, Color::lerp(rgb(0x2b1055), rgb(0xd53369), t));
    }
    // A round sun sinking behind the horizon, in slices with gaps toward its foot.
    const float r = 120;
    const int sunSlices = 16;
    for (int i = 0; i < sunSlices; ++i) {
        float y = r - (i + 0.5f) * 2 * r / sunSlices;
        float w = 2 * std::sqrt(std::max(0.0f, r * r - y * y));
        float h = 2 * r / sunSlices + 1 - (i > 7 ? (i - 7) * 1.6f : 0);
        paint(node(root, "sun", {w, h}, {0, 0}, {0, 0}, {0, kHorizon + 40 + y}),
              Color::lerp(rgb(0xffe08a), rgb(0xff8c42), i / float(sunSlices - 1)));
    }
    paint(node(root, "ground", {layout.x, kHorizon - roadBottom_}, {0, -0.5f}, {0, -0.5f}), rgb(0x120a2e));

    // The road in slices that widen toward the viewer, edged in green.
    const int slices = 28;
    float span = roadTop_ - roadBottom_;
    for (int i = 0; i < slices; ++i) {
        float y = roadTop_ - (i + 0.5f) * span / slices;
        float w = widthAt(y);
        paint(node(root, "road", {w, span / slices + 1}, {0, 0}, {0, 0}, {0, y}), rgb(0x1c1c28));
        for (int side : {-1, 1})
            paint(node(root, "edge", {3 + 7 * (w / kNearWidth), span / slices + 1}, {0, 0}, {0, 0},
                       {side * w * 0.5f, y}),
                  rgb(0x35e0a1));
    }
    for (int side : {-1, 1})
        for (int i = 0; i < kDashes; ++i) {
            GameObject* d = node(root, side < 0 ? "dashL" : "dashR", {8, 70});
            paint(d, rgb(0xffffff, 0.7f));
            dashes_.push_back(Ref<GameObject>(d));
        }
    const int colours[] = {0x00e5ff, 0xff3cac, 0xffe53b};
    for (int i = 0; i < kBlocks; ++i) {
        GameObject* b = node(root, "beat", {96, 96});
        paint(b, rgb(colours[i % 3]));
        blocks_.push_back(Ref<GameObject>(b));
    }
    GameObject* car = node(root, "car", {110, 160});
    paint(car, rgb(0xff4d6d));
    paint(node(car, "glass", {80, 42}, {0, 0.5f}, {0, 0.5f}, {0, -30}), rgb(0x1b2a49));
    for (int side : {-1, 1})
        paint(node(car, "light", {22, 12}, {0, -0.5f}, {0, -0.5f}, {side * 34.0f, 14}), rgb(0xffe53b));
    car_ = Ref<GameObject>(car);

    GameObject* title = node(root, "title", {layout.x - 60, 140}, {0, 0.5f}, {0, 0.5f}, {0, -190 - safeTop});
    label(title, "BEATWAY", 112, rgb(0xffffff), true);
    GameObject* sub = node(root, "subtitle", {layout.x - 60, 60}, {0, 0.5f}, {0, 0.5f}, {0, -325 - safeTop});
    label(sub, "Race the rhythm. Free to play.", 40, rgb(0xffe0f0));
    GameObject* play = node(root, "btn_play", {380, 104}, {0, 0.5f}, {0, 0.5f}, {0, -410 - safeTop});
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

    GameObject* hintBand = node(root, "hint_band", {layout.x, 84}, {0, -0.5f}, {0, -0.5f}, {0, 12});
    paint(hintBand, rgb(0x000000, 0.45f));
    GameObject* hint = node(root, "hint", {layout.x - 60, 56}, {0, -0.5f}, {0, -0.5f}, {0, 26});
    hint_ = Ref<Text>(
        label(hint, rewarded ? "Watch to the end to get your reward" : "Advertisement", 30, rgb(0xffffff, 0.9f)));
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
    // Things ahead come closer faster and grow as they near, as down a real road.
    auto ahead = [&](float phase) {
        float t = wrap(phase, 1.0f);
        return roadTop_ - span * t * t;
    };
    // Each dash has a phase 1/7 behind the next, and clock_ * 0.45 carries it down the whole road
    // in about 2.2 seconds before it wraps to the horizon.
    for (size_t i = 0; i < dashes_.size(); ++i)
        if (GameObject* d = dashes_[i].get()) {
            int side = i < static_cast<size_t>(kDashes) ? -1 : 1;
            float y = ahead(float(i % kDashes) / kDashes + clock_ * kScroll);
            float w = widthAt(y);
            // The road has three lanes, each w / 3 wide, so the lines between them lie at w / 6 on
            // either side of the middle.
            d->transform().setLocalPosition({side * w / 6, y, 0});
            float k = w / kNearWidth;
            d->transform().setLocalScale({0.4f + 0.8f * k, 0.2f + 1.1f * k, 1});
        }
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (GameObject* b = blocks_[i].get()) {
            float y = ahead(float(i) / kBlocks + clock_ * kScroll * 0.8f);
            float w = widthAt(y);
            // Gives lanes -1, 0, 1, -1, 0 for the five blocks; a block keeps its lane on every
            // pass.
            int lane = static_cast<int>(i * 7 % 3) - 1;
            float k = w / kNearWidth;
            b->transform().setLocalPosition({lane * w / 3, y + 40 * k, 0});
            b->transform().setLocalScale({0.25f + 0.9f * k, 0.25f + 0.9f * k, 1});
            // The car's centre is at 230 above the bottom, so a block vanishes just before its
            // road point gets there.
            b->setActive(y > roadBottom_ + 260);
        }
    if (GameObject* c = car_.get()) {
        float y = roadBottom_ + 230;
        // The sway reaches a third of the road's width each way, which is the middle of the outer
        // lanes.
        c->transform().setLocalPosition({std::sin(clock_ * 2.4f) * widthAt(y) / 3, y, 0});
    }
    if (Image* p = progress_.get()) p->fillAmount = std::clamp(1 - remaining_ / seconds_, 0.0f, 1.0f);
}

// Leaves the scene running and changes only the texts. With onEndCard_ set, tick() stops counting
// down, so the emptied countdown stays empty.
void AdVideoOverlay::showEndCard() {
    onEndCard_ = true;
    if (Text* c = countdown_.get()) c->setText("");
    if (Text* h = hint_.get()) h->setText(rewarded_ ? "Reward earned!" : "Thanks for watching");
}

// Reports the events of one frame. `finished` comes once, when the time runs out, and `closed` on
// the frame the overlay goes away, by button or after the end card; closing early gives `closed`
// without `finished`.
AdVideoOverlay::Events AdVideoOverlay::tick(float dt) {
    Events ev;
    if (!isOpen()) return ev;
    // A bad frame time counts as zero, so the clock and the countdown never run backwards or turn
    // into NaN.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    clock_ += dt;
    if (clickAsked_) {
        clickAsked_ = false;
        ev.clicked = true;
    }
    // Checked before the countdown: a close pressed on the frame where time would run out still
    // counts as an early close. A click in the same frame is reported along with it.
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
            // The text changes about once a second, so it is set only when it differs.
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
