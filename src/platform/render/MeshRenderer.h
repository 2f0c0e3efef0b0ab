// Draws one of the built-in primitive meshes at its node, lit by the scene's
// light. Primitive sizes: cube 1 x 1 x 1; plane 10 x 10 on the x-z ground,
// facing +y; quad 1 x 1 on the x-y plane, facing -z (towards a camera looking
// along +z); sphere of diameter 1; cylinder of diameter 1 and height 2 along y.
// All are centred on the node.
//
// A node that also carries a RoadMesh draws the road's swept mesh instead (uploaded
// again whenever the road is rebuilt). `texture` names a picture to multiply the
// colour with: the resource path of a PNG ("Textures/road" is assets/Textures/road.png)
// or an atlas sprite ("atlasName/spriteName"); texture coordinates past 0..1 repeat
// it, so a road's stripes run on with distance. When the node has AnimatorFloats,
// "_Emission" (0..1) replaces `emission` and "_Alpha" (0..1) the colour's alpha.
// A picture with see-through pixels (a decal) is drawn after the solid meshes.
// `material` names a material asset ("Materials/..."): its colour, texture,
// emission and surface keys replace the renderer's; in a template the
// renderer's own fields given beside it win. The surface keys ("_EmissionMap",
// "_Sheen", "_SheenPower", "_SoftFade") are described in WorldRenderer.h.
#pragma once
#include <memory>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace bw {

class MeshRenderer : public Component {
public:
    static void describe(Fields<MeshRenderer>& f);
    // The primitive a template names ("cube", "plane", "quad", "sphere", "cylinder"); false for others.
    static bool parsePrimitive(const std::string& name, Primitive& out);

    Primitive mesh = Primitive::Cube;
    Color color{1, 1, 1, 1};                // alpha below 1 draws it see-through, after the solid meshes
    float emission = 0;                     // 0..1: the share of the colour shown unlit
    std::string texture;                    // "" = plain colour; the main texture
    std::string material;                   // the material last applied, "" = none
    std::string emissionMap;                // "_EmissionMap": a picture added unlit; "" = none
    float sheen = 0;                        // "_Sheen" 0..1: the glossy highlight's strength, 0 = none
    float sheenPower = kDefaultSheenPower;  // "_SheenPower": its sharpness
    float softFade = 0;  // "_SoftFade": units a see-through mesh fades over before a surface; 0 = hard
    // Set by whatever drives `emission` over time (MusicGlow): the emission map then follows it.
    bool emissionDriven = false;
    static constexpr float kDefaultSheenPower = 24;
    // A mesh built in code (a road, a swept shape), drawn instead of the primitive.
    // Replace the pointer, rather than editing the data, when the shape changes.
    std::shared_ptr<const MeshData> customMesh;

    // Takes the colour, texture and emission the material at `resPath` has; false
    // (logged, the renderer unchanged) when there is no such material.
    bool setMaterial(const std::string& resPath);
    // Makes the picture at `resPath` (a PNG's resource path) the main texture; false
    // (logged, the renderer unchanged) when there is no such picture.
    bool setMainTexture(const std::string& resPath);

private:
    // Takes the surface keys a material asset has.
    void readSurface(const Json& j);
};

}  // namespace bw
