// Gives a song its own hour of the day in a scene other songs share: the sky,
// the fog, the sun and the road take the song's tint. A glass barrier's colour
// scheme puts the scene's own road and sky back; what the tint last made is
// kept, so a look that changes under it is tinted again on the next frame.
//
// Template (on the road): {"type": "SceneTint", "tint": [r, g, b], "light": [r, g, b]}
// `tint` multiplies the sky, fog and road colours, `light` the sun's colour
// (factors, which may be above 1; a colour comes out at most 1).
#pragma once
#include <array>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SkyBackdrop.h"

namespace bw {

class MeshRenderer;

class SceneTint : public Component {
public:
    static void describe(Fields<SceneTint>& f);

    Color tint{1, 1, 1, 1};
    Color light{1, 1, 1, 1};

    void start() override;
    void update(float dt) override;

    // `c` with its red, green and blue multiplied by `by`'s (alpha kept), each at most 1.
    static Color times(Color c, Color by);
    // The colours of a sky, in a fixed order.
    static std::array<Color*, 8> coloursOf(SkyLook& look);

private:
    void tintFogAndSun();
    void retintRoadAndSky();

    Ref<MeshRenderer> road_;
    Color roadMade_{};
    bool roadTinted_ = false;
    // The sky as the scene gave it and as the tint made it: a colour a scheme left
    // alone still reads as made and is tinted from its own value, not again.
    SkyLook skyBase_{}, skyMade_{};
    bool skyTinted_ = false;
};

}  // namespace bw
