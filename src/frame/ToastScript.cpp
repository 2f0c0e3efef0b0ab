/*
 * Shows a short message by instantiating the toast template under the high canvas, setting its
 * text and moving it until it is destroyed. Each call makes its own object, so toasts can overlap;
 * only the canvas lookup is shared.
 */
#include "frame/ToastScript.h"

#include <exception>

#include "frame/Game.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {
struct ToastState {
    Ref<GameObject> canvas;
};
}  // namespace

GameObject* ToastScript::s_canvas() {
    auto& st = gameState<ToastState>();
    // Searches again when the cached canvas has been destroyed, since the weak reference then
    // reads as empty.
    if (!st.canvas) st.canvas = Ref<GameObject>(GameObject::findGlobal("Canvas_High"));
    return st.canvas.get();
}

void ToastScript::show(const std::string& text) {
    // A standard exception is logged and goes no further, so a failed toast does not interrupt its
    // caller.
    try {
        if (Engine::current().headless()) Log::info("toast: " + text);
        GameObject* canvas = s_canvas();
        if (!canvas) {
            Log::error("ToastScript.show: no Canvas_High for " + text);
            return;
        }
        GameObject* toast = instantiate("Prefabs/Commons/Toast", canvas);
        if (!toast) return;
        if (GameObject* label = toast->find("Text"))
            if (Text* t = label->getComponent<Text>()) t->setText(text);
        // The toast may be destroyed before its one-second move ends, so the callback checks a
        // weak reference instead of keeping a raw pointer.
        Ref<GameObject> ref(toast);
        Tween::localMove(toast, {0, 200, 0}, 1.0f).onComplete([ref] {
            if (GameObject* o = ref.get()) GameObject::destroy(o);
        });
    } catch (const std::exception& e) {
        Log::error(std::string("ToastScript.show: ") + e.what());
    }
}

}  // namespace bw
