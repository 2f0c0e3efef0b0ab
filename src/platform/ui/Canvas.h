// A screen-space canvas. Reference layout 720 x 1560, scaled by screen height:
// a canvas is (screenWidth * 1560 / screenHeight) x 1560 layout units with its
// origin at the centre, y up. Canvases draw above the 3D view in `order`.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1560.0f;
    static constexpr float kReferenceWidth = 720.0f;
    static void describe(Fields<Canvas>& f);

    int order = 0;  // lower draws first

    // Layout size of every canvas on the current screen.
    static Vec2 layoutSize();
    // The one conversion from a pointer position (pixels, bottom-left origin) to canvas coordinates.
    static Vec2 screenToCanvas(Vec2 pixel);
    static Vec2 canvasToScreen(Vec2 canvasPoint);
    // Layout units per pixel (1560 / screen height).
    static float unitsPerPixel();
};

}  // namespace bw
