/*
 * Creates a text node under its own object and rewrites it with the current frame rate each time
 * refreshDur seconds of real time have passed. If the template or its Text is missing, update
 * finds no text to write and carries on.
 */
#include "util/ShowFPS.h"

#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace bw {

void ShowFPS::describe(Fields<ShowFPS>& f) { f.add("refreshDur", &ShowFPS::refreshDur); }

void ShowFPS::start() {
    GameObject* node = instantiate("Prefabs/UI/Text", gameObject());
    if (!node) {
        Log::error("ShowFPS: the text template Prefabs/UI/Text is missing");
        return;
    }
    Vec2 p = Canvas::screenToCanvas(Vec2(Screen::width() * 0.5f, static_cast<float>(Screen::height() - 20)));
    node->transform().setLocalPosition({p.x, p.y, 0});
    text = Ref<Text>(node->getComponentInChildren<Text>(true));
    if (Text* t = text.get()) t->fontSize = 22;
}

// Starting from 8, eight calls answer false and the ninth answers true.
bool ShowFPS::countDown(int& framesLeft) {
    if (framesLeft > 0) {
        --framesLeft;
        return false;
    }
    framesLeft = kRefreshFrames;
    return true;
}

void ShowFPS::update(float) {
    // Real frame time: a paused game (time scale 0) still has a frame rate.
    float frame = Time::unscaledDeltaTime();
    sinceRefresh_ += frame;
    if (sinceRefresh_ < refreshDur) return;
    sinceRefresh_ = 0;
    // The figure comes from the latest frame alone, not an average, and is truncated: 0.016 s
    // shows 62.
    if (Text* t = text.get(); t && frame > 0) t->setText("fps:" + std::to_string(static_cast<int>(1.0f / frame)));
}

}  // namespace bw
