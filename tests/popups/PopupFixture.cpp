#include "popups/PopupFixture.h"

#include "frame/GlobalComponent.h"
#include "profile/LocalDataScript.h"
#include "progression/ChoiceFirstCarLayer.h"

namespace bw::test {

PopupTest::PopupTest() {
    // A fresh profile opens the first-car choice on the home screen; these tests open their own pop-ups.
    if (ChoiceFirstCarLayer* c = ChoiceFirstCarLayer::s_instance()) GameObject::destroy(c->gameObject());
    LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
    fx.frames(1);
    setWorld(true);
}

bool PopupTest::worldOn() {
    GlobalComponent* g = GlobalComponent::s_instance();
    return g && g->world && g->world->activeSelf();
}

void PopupTest::setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (g->world) g->world->setActive(on);
}

int PopupTest::storedInt(const std::string& key, int def) { return LocalDataScript::getLocalData<int32_t>(key, def); }

std::string PopupTest::storedText(const std::string& key) {
    return LocalDataScript::getLocalData<std::string>(key, "");
}

}  // namespace bw::test
