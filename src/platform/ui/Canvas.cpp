/*
 * Maps between screen pixels and canvas layout units with one scale, taken from the screen height
 * and used on both axes so that shapes keep their proportions. The size is asked for on every
 * call, so a resize takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

namespace bw {
namespace {

// The live screen, or the reference layout when no engine runs.
Vec2 screenPixels() {
    Engine* e = Engine::currentOrNull();
    // The height is a divisor below, so it must never be zero.
    if (!e || e->screen().width <= 0 || e->screen().height <= 0)
        return {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    return {static_cast<float>(e->screen().width), static_cast<float>(e->screen().height)};
}

}  // namespace

void Canvas::describe(Fields<Canvas>& f) { f.add("order", &Canvas::order); }

float Canvas::unitsPerPixel() { return kReferenceHeight / screenPixels().y; }

Vec2 Canvas::layoutSize() {
    Vec2 px = screenPixels();
    return {px.x * kReferenceHeight / px.y, kReferenceHeight};
}

// On a 1080 x 2340 screen k is 1560 / 2340, so the top-right pixel corner (1080, 2340) becomes
// (360, 780).
Vec2 Canvas::screenToCanvas(Vec2 pixel) {
    Vec2 px = screenPixels();
    float k = kReferenceHeight / px.y;
    return {(pixel.x - px.x * 0.5f) * k, (pixel.y - px.y * 0.5f) * k};
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint) {
    Vec2 px = screenPixels();
    float k = px.y / kReferenceHeight;
    return {canvasPoint.x * k + px.x * 0.5f, canvasPoint.y * k + px.y * 0.5f};
}

}  // namespace bw
