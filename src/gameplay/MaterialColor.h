// One recolourable object of the run: on a scheme change (MaterialColorManager)
// it either swaps its look for the variant asset of that scheme or, when
// `_Color` names a colour property, tints its colour from the built-in list.
// It takes the current scheme whenever it becomes active, so an object spawned
// or shown later looks like the rest.
//
// Template: {"type": "MaterialColor", "name": "road", "bianSeType": 0,
//   "isAddSceneIndex": true, "_Color": ""}
// Variant paths, with s = "" or the run's scene number + "_" (isAddSceneIndex)
// and n the scheme: Material and SkinMaterial "Materials/<name>/<s><n>",
// Particle and Trail "Materials/<name>/<n>", Image "Images/<name>/<n>",
// Texture "Textures/<name>/<s><n>", SkyBox "Materials/SkyBox/<name>/<s><n>".
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Image;
class MeshRenderer;
class ParticleSystem;
class Trail;

// What a scheme change touches on the object.
enum class BianSeType { Material = 0, SkinMaterial = 1, Particle = 2, Image = 3, Trail = 4, Texture = 5, SkyBox = 6 };

class MaterialColor : public Component {
public:
    static void describe(Fields<MaterialColor>& f);

    std::string name;  // folder of this object's variants
    BianSeType bianSeType = BianSeType::Material;
    bool isAddSceneIndex = false;
    std::string _Color;  // a colour property: when set, the object is tinted instead of swapped
    // Tints of schemes 1 and 2; colour-property objects follow those two only.
    std::vector<Color> list_color{{1, 0, 0, 1}, {0.93f, 0.66f, 0.33f, 1}};

    void awake() override;
    void onEnable() override;

    // Gives the object the look of scheme `color`; a variant that is not there is
    // logged and the object keeps the look it had.
    void setColor(int color);
    // The resource path scheme `color` swaps in, "" for a tint or a kind that has none.
    std::string variantPath(int color) const;

private:
    void findRenderers();
    void tint(Color c);
    void swap(const std::string& path);

    bool found_ = false;
    // An engine mesh is both the plain and the skinned renderer.
    Ref<MeshRenderer> mesh_;
    Ref<ParticleSystem> particles_;
    Ref<Trail> trail_;
    Ref<Image> image_;
};

}  // namespace bw
