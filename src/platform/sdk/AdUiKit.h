// Small builders for the SDK stand-in's own screens (the house video, the banner,
// the mediation debugger), made of the engine's interface nodes on canvases of
// their own above the game's.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace bw {

class GameObject;
class Image;
class Text;
class Button;

namespace adui {

// Canvas orders: above every canvas of the game.
constexpr int kBannerOrder = 90;
constexpr int kOverlayOrder = 100;

// A scene root with a canvas of `order` filling the screen.
GameObject* canvasRoot(const std::string& name, int order);
// A child node with a rectangle of `size` at `anchor` (parent-relative, [-0.5, 0.5]),
// its pivot at `pivot`, offset by `pos`.
GameObject* node(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor = {0, 0}, Vec2 pivot = {0, 0},
                 Vec2 pos = {0, 0});
// A node that takes its parent's size.
GameObject* fill(GameObject* parent, const std::string& name);
// A plain coloured rectangle on `o` (catches presses when `blocks`).
Image* paint(GameObject* o, Color c, bool blocks = false);
// A label on `o`; rich text off (the stand-in shows nothing but its own words).
Text* label(GameObject* o, const std::string& text, int size, Color c, bool bold = false);
// A button on `o` with a coloured face.
Button* button(GameObject* o, Color face);

Color rgb(int hex, float alpha = 1);

}  // namespace adui
}  // namespace bw
