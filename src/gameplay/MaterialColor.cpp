/*
 * Applies a colour scheme number to one object. awake() registers the component with
 * MaterialColorManager, whose setColor() later calls back into this one for each scheme change,
 * and onEnable() picks up whatever scheme is current. setColor() then takes one of two routes:
 * with `_Color` empty, variantPath() builds a resource path and swap() loads it into the renderer;
 * otherwise tint() recolours the renderer from list_color. Both routes choose the renderer by
 * bianSeType and rely on findRenderers() having run first.
 */
#include "gameplay/MaterialColor.h"

#include "gameplay/GameLayer.h"
#include "gameplay/MaterialColorManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/ui/Image.h"

namespace bw {
namespace {

// The red, green and blue of `tint` over the alpha of `c`.
Color withTint(Color c, Color tint) { return {tint.r, tint.g, tint.b, c.a}; }

}  // namespace

void MaterialColor::describe(Fields<MaterialColor>& f) {
    f.add("name", &MaterialColor::name).add("isAddSceneIndex", &MaterialColor::isAddSceneIndex);
    f.add("_Color", &MaterialColor::_Color);
    // A number outside the enum is refused here, so the cast yields a named kind; SkyBox must stay
    // the highest value for this range test to hold.
    f.custom("bianSeType", [](MaterialColor& m, const Json& j, BindContext&) {
        int kind = -1;
        if (!fromJson(j, kind) || kind < 0 || kind > static_cast<int>(BianSeType::SkyBox)) return false;
        m.bianSeType = static_cast<BianSeType>(kind);
        return true;
    });
}

void MaterialColor::awake() { MaterialColorManager::add(this); }

void MaterialColor::onEnable() { setColor(MaterialColorManager::curColor()); }

void MaterialColor::findRenderers() {
    if (found_) return;
    // Set even when nothing is found, so the lookup happens once. A renderer added to the object
    // after the first setColor() is not noticed.
    found_ = true;
    GameObject* o = gameObject();
    mesh_ = Ref<MeshRenderer>(o->getComponent<MeshRenderer>());
    particles_ = Ref<ParticleSystem>(o->getComponent<ParticleSystem>());
    trail_ = Ref<Trail>(o->getComponent<Trail>());
    image_ = Ref<Image>(o->getComponent<Image>());
}

std::string MaterialColor::variantPath(int color) const {
    if (!_Color.empty()) return "";
    std::string s;
    // Without a running GameLayer the scene prefix is dropped. For name "road", scene 3 and scheme
    // 2, a Material gives "Materials/road/3_2" during a run and "Materials/road/2" outside one.
    // Particle, Trail and Image paths ignore the prefix.
    if (isAddSceneIndex)
        if (GameLayer* run = GameLayer::s_instance()) s = std::to_string(run->sceneId) + "_";
    const std::string n = std::to_string(color);
    switch (bianSeType) {
        case BianSeType::Material:
        case BianSeType::SkinMaterial: return "Materials/" + name + "/" + s + n;
        case BianSeType::Particle:
        case BianSeType::Trail: return "Materials/" + name + "/" + n;
        case BianSeType::Image: return "Images/" + name + "/" + n;
        case BianSeType::Texture: return "Textures/" + name + "/" + s + n;
        case BianSeType::SkyBox: return "Materials/SkyBox/" + name + "/" + s + n;
    }
    return "";
}

void MaterialColor::setColor(int color) {
    // Exceptions stop here so that one failing object does not break off the manager's walk over
    // the remaining ones.
    try {
        findRenderers();
        if (_Color.empty()) {
            swap(variantPath(color));
        } else if (bianSeType != BianSeType::SkyBox && color >= 1 && color <= static_cast<int>(list_color.size())) {
            tint(list_color[static_cast<size_t>(color - 1)]);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("MaterialColor.setColor: ") + e.what());
    }
}

// Our renderers have one colour each, which whatever colour property is named stands for.
void MaterialColor::tint(Color c) {
    switch (bianSeType) {
        case BianSeType::Material:
        case BianSeType::SkinMaterial:
        case BianSeType::Texture:
            if (MeshRenderer* m = mesh_.get()) m->color = withTint(m->color, c);
            break;
        case BianSeType::Particle:
            if (ParticleSystem* p = particles_.get()) {
                // Start and end keep their own alphas, so a fade from opaque to clear survives the
                // tint.
                p->startColor = withTint(p->startColor, c);
                p->endColor = withTint(p->endColor, c);
            }
            break;
        case BianSeType::Trail:
            if (Trail* t = trail_.get()) {
                t->settings.startColor = withTint(t->settings.startColor, c);
                t->settings.endColor = withTint(t->settings.endColor, c);
            }
            break;
        case BianSeType::Image:
            if (Image* im = image_.get()) im->setColor(withTint(im->color(), c));
            break;
        case BianSeType::SkyBox: break;
    }
}

void MaterialColor::swap(const std::string& path) {
    const std::string what = "MaterialColor.setColor: " + gameObject()->name() + " has no ";
    // Unlike tint(), which passes silently over a missing renderer, each case here logs one,
    // naming the object.
    switch (bianSeType) {
        case BianSeType::Material:
        case BianSeType::SkinMaterial:
            if (MeshRenderer* m = mesh_.get())
                m->setMaterial(path);
            else
                Log::error(what + "mesh renderer");
            break;
        case BianSeType::Texture:
            if (MeshRenderer* m = mesh_.get())
                m->setMainTexture(path);
            else
                Log::error(what + "mesh renderer");
            break;
        case BianSeType::Particle:
            if (ParticleSystem* p = particles_.get())
                p->setMaterial(path);
            else
                Log::error(what + "particle system");
            break;
        case BianSeType::Trail:
            if (Trail* t = trail_.get())
                t->setMaterial(path);
            else
                Log::error(what + "trail");
            break;
        case BianSeType::Image:
            if (Image* im = image_.get())
                im->setPicture(path);
            else
                Log::error(what + "image");
            break;
        case BianSeType::SkyBox:
            // The sky belongs to the scene, not to this object, so it is looked up on each swap
            // instead of being held in a Ref.
            if (SkyBackdrop* sky = SkyBackdrop::sceneSky())
                sky->setMaterial(path);
            else
                Log::error("MaterialColor.setColor: the scene has no sky");
            break;
    }
}

}  // namespace bw
