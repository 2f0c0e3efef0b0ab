#include "screens/MainLayerScript.h"

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace bw {

void MainLayerScript::describe(Fields<MainLayerScript>& f) {
    f.ref("text_star", &MainLayerScript::text_star).ref("text_jinbi", &MainLayerScript::text_jinbi);
}

MainLayerScript* MainLayerScript::s_instance() { return instanceOf<MainLayerScript>(); }

void MainLayerScript::awake() { registerInstance(this); }

void MainLayerScript::onDestroy() { unregisterInstance(this); }

void MainLayerScript::start() {
    refreshTopUI();
    GlobalComponent* g = GlobalComponent::s_instance();
    if (g && g->liuhaiHeight > 0)
        if (GameObject* top = gameObject()->find("top")) {
            Vec3 p = top->transform().localPosition();
            top->transform().setLocalPosition({p.x, p.y - g->liuhaiHeight, p.z});
        }
}

int MainLayerScript::getAllStar() const {
    int sum = 0;
    for (auto& s : GameData::songDataList()) sum += s.starNum;
    return sum;
}

void MainLayerScript::refreshTopUI() {
    if (Text* t = text_star.get()) t->setText(std::to_string(getAllStar()));
    if (Text* t = text_jinbi.get()) t->setText(std::to_string(GameData::getGold()));
}

void MainLayerScript::graphicChanged() { Log::info("MainLayer.graphicChanged"); }

}  // namespace bw
