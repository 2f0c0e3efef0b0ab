/*
 * Passes template loads to Resources and, on completion, hands over the result only if this
 * component still exists.
 */
#include "util/LoadAsyncUtil.h"

#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

LoadAsyncUtil* LoadAsyncUtil::s_instance() { return instanceOf<LoadAsyncUtil>(); }

void LoadAsyncUtil::awake() { registerInstance(this); }

void LoadAsyncUtil::onDestroy() { unregisterInstance(this); }

void LoadAsyncUtil::loadAsset(const std::string& path, std::function<void(TemplatePtr)> callback) {
    // A Ref instead of a bare this, since the component may be destroyed before the load
    // completes.
    Ref<LoadAsyncUtil> self(this);
    Resources::get().loadTemplateAsync(path, [self, path, callback = std::move(callback)](TemplatePtr tpl) {
        // A loader already marked for destruction is as good as gone.
        LoadAsyncUtil* me = self.get();
        if (!me || !me->gameObject() || me->gameObject()->isDestroyed()) {
            Log::info("LoadAsyncUtil.loadAsset: the loader is gone, " + path + " is not handed over");
            return;
        }
        if (!callback) return;
        // Keeps a callback's std::exception from escaping into the resource code that runs this
        // lambda; it is logged with the path.
        try {
            callback(std::move(tpl));
        } catch (const std::exception& e) {
            Log::error("LoadAsyncUtil.loadAsset " + path + ": " + e.what());
        }
    });
}

}  // namespace bw
