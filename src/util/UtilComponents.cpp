/*
 * Enters the utility components in the registry, each under its class name as a string.
 */
#include "util/UtilComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "util/Bloom2.h"
#include "util/LanguageComponent.h"
#include "util/LoadAsyncUtil.h"
#include "util/RotateControl.h"
#include "util/ScreenEffect.h"
#include "util/ShowFPS.h"

namespace bw {

void registerUtilComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<LanguageComponent>("LanguageComponent");
    // This class declares no describe function, so it is registered without a field list.
    r.addWithoutFields<LoadAsyncUtil>("LoadAsyncUtil");
    r.add<RotateControl>("RotateControl");
    r.add<ShowFPS>("ShowFPS");
    r.add<Bloom2>("Bloom2");
    r.add<ScreenEffect>("ScreenEffect");
}

}  // namespace bw
