#include "services/AdPageUtil.h"

#include "frame/Instance.h"
#include "platform/core/GameObject.h"

namespace bw {
namespace {

struct AdPageState {
    std::string reqFrom;
    bool showing = false;
    Ref<GameObject> hiddenOwner;
    std::function<void()> onHidden;
};

AdPageState& state() { return gameState<AdPageState>(); }

}  // namespace

AdPageUtil* AdPageUtil::s_instance() { return instanceOf<AdPageUtil>(); }

bool AdPageUtil::Show(const std::string&) { return false; }

const std::string& AdPageUtil::reqFrom() { return state().reqFrom; }

bool AdPageUtil::isShowing() { return state().showing; }

void AdPageUtil::setHiddenListener(GameObject* owner, std::function<void()> fn) {
    state().hiddenOwner = Ref<GameObject>(owner);
    state().onHidden = std::move(fn);
}

void AdPageUtil::awake() { registerInstance(this); }
void AdPageUtil::onDestroy() { unregisterInstance(this); }

}  // namespace bw
