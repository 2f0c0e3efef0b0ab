// The desktop stand-in's full-screen advertisement: a short house video for the
// game itself, with a countdown, a progress bar and a close button. Closing before
// the countdown ends forfeits a reward; after it an end card shows briefly and the
// overlay closes by itself. Built on a canvas above the game's, so it takes every
// press while open; it exists and counts down headless too.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace bw {

class GameObject;
class Image;
class Text;

class AdVideoOverlay {
public:
    // How long the end card stays before the overlay closes by itself.
    static constexpr float kEndCardSeconds = 1.5f;

    struct Events {
        bool finished = false;  // the countdown reached its end this frame
        bool clicked = false;   // the advertisement itself was tapped
        bool closed = false;    // the overlay went away this frame
    };

    ~AdVideoOverlay();

    // Opens the overlay for `seconds` of video; `rewarded` words it as a reward.
    void open(bool rewarded, float seconds);
    // Advances by `dt` seconds and answers what happened.
    Events tick(float dt);
    bool isOpen() const { return root_.get() != nullptr; }
    // Seconds of video left (0 on the end card or when closed).
    float remaining() const { return remaining_ > 0 ? remaining_ : 0; }
    // The overlay's scene root while open.
    GameObject* root() const { return root_.get(); }
    // Takes the overlay down at once, without an event.
    void dismiss();

private:
    void build(bool rewarded);
    void animate();
    void showEndCard();
    // Width of the road at canvas height y.
    float widthAt(float y) const;

    Ref<GameObject> root_;
    Ref<Text> countdown_;
    Ref<Text> hint_;
    Ref<Image> progress_;
    Ref<GameObject> car_;
    std::vector<Ref<GameObject>> dashes_;
    std::vector<Ref<GameObject>> blocks_;
    bool rewarded_ = false;
    float seconds_ = 0;
    float remaining_ = 0;
    float endCard_ = 0;
    float clock_ = 0;
    bool onEndCard_ = false;
    bool closeAsked_ = false;
    bool clickAsked_ = false;
    float roadTop_ = 0, roadBottom_ = 0;
};

}  // namespace bw
