#include "frame/Loading.h"

#include "frame/Instance.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"

namespace bw {

void Loading::describe(Fields<Loading>& f) { f.ref("img", &Loading::img); }

Loading* Loading::s_instance() { return instanceOf<Loading>(); }

void Loading::awake() {
    registerInstance(this);
    // One turn of -360 degrees about the view axis every 2 s, for ever, at constant speed.
    if (GameObject* spinner = img.get())
        Tween::localRotateBy(spinner, {0, 0, -360}, 2.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
}

void Loading::onDestroy() { unregisterInstance(this); }

void Loading::show() {
    gameObject()->transform().setLocalScale({1, 1, 1});
    gameObject()->setActive(true);
}

void Loading::close() { gameObject()->setActive(false); }

}  // namespace bw
