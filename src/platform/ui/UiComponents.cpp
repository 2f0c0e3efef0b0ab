/*
 * Fills the shared ComponentRegistry with the engine's own interface and rendering types. Each
 * call pairs a C++ type, given as the template argument, with the name templates use for it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MusicGlow.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bw {

// The strings are what templates are matched by, so a C++ class can be renamed freely while its
// string stays as it is.
void registerEngineComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<Canvas>("Canvas");
    r.add<Rect>("Rect");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<ScrollList>("ScrollList");
    r.add<Slider>("Slider");
    r.add<InputField>("InputField");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<TextMesh>("TextMesh");
    r.add<SkyBackdrop>("SkyBackdrop");
    r.add<MusicGlow>("MusicGlow");
}

}  // namespace bw
