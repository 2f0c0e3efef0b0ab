/*
 * Brings the game to a settled home screen and gives the pass tests one way to open the panel,
 * seed stored values and read the interface. The panel is reached through its singleton, so open()
 * has to come before row(). The path helpers accept a null root, which lets a test pass row()
 * straight in even when that row does not exist.
 */
#include "PassFixture.h"

#include "home/MainLayerScript.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "profile/LocalDataScript.h"

namespace bw::test {

PassFixture::PassFixture(TestGameOptions o) : fx(o) {
    if (ChoiceFirstCarLayer* choice = ChoiceFirstCarLayer::s_instance()) GameObject::destroy(choice->gameObject());
    // The song list fills row by row behind a touch blocker; let it finish.
    fx.frames(90);
}

// A panel already up is switched off and on so that it goes through activation again; otherwise
// the prefab is created under the home screen's panel node, activated first.
PassTicketLayer* PassFixture::open() {
    if (PassTicketLayer* p = PassTicketLayer::s_instance()) {
        p->gameObject()->setActive(false);
        p->gameObject()->setActive(true);
        fx.frames(1);
        return p;
    }
    MainLayerScript* home = MainLayerScript::s_instance();
    GameObject* panel = home ? home->gameObject()->find("passTicketPanel") : nullptr;
    if (panel) panel->setActive(true);
    GameObject* o = instantiate("Prefabs/Layers/PassTicket", panel);
    fx.frames(1);
    return o ? o->getComponent<PassTicketLayer>() : nullptr;
}

// Rows are found by name, the level in decimal: row(7) looks for "7" under the list content.
GameObject* PassFixture::row(int lv) {
    PassTicketLayer* p = PassTicketLayer::s_instance();
    GameObject* content = p ? p->list_content.get() : nullptr;
    return content ? content->find(std::to_string(lv)) : nullptr;
}

void PassFixture::setExp(int exp) { setInt("exp", exp); }
void PassFixture::setInt(const std::string& key, int value) { LocalDataScript::setLocalData<int32_t>(key, value); }
int PassFixture::getInt(const std::string& key, int fallback) {
    return LocalDataScript::getLocalData<int32_t>(key, fallback);
}

std::string PassFixture::textAt(GameObject* root, const std::string& path) {
    GameObject* o = root ? root->find(path) : nullptr;
    Text* t = o ? o->getComponent<Text>() : nullptr;
    // A marker instead of an empty string, so a wrong path cannot pass for a blank label.
    return t ? t->text() : "<missing>";
}

// A missing object reads the same as a hidden one, and an inactive parent also gives false.
bool PassFixture::activeAt(GameObject* root, const std::string& path) {
    GameObject* o = root ? root->find(path) : nullptr;
    return o && o->activeInHierarchy();
}

std::string PassFixture::spriteAt(GameObject* root, const std::string& path) {
    GameObject* o = root ? root->find(path) : nullptr;
    Image* img = o ? o->getComponent<Image>() : nullptr;
    return img && img->sprite() ? img->sprite()->name : "";
}

bool PassFixture::click(GameObject* root, const std::string& path) {
    GameObject* o = root ? root->find(path) : nullptr;
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
}

}  // namespace bw::test
