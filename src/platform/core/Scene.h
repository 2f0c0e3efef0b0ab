// The single scene: root objects, the live component list, delayed calls and
// the end-of-frame destruction queue.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"

namespace bw {

class Scene {
public:
    Scene();
    ~Scene();
    // The scene of the live engine (null when none).
    static Scene* current();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(const std::string& name) const;

    // Advances the scaled clock of delayed calls; called at the start of a frame, so a
    // delay asked for during a frame counts from that frame's time.
    void advanceClock(float dt) { clock_ += dt; }
    // One logic frame: start pending components, update, delayed calls.
    void startPending();
    void updateAll(float dt);
    void runInvokes(float dt);
    // Removes what was destroyed this frame (onDestroy first, children before parents' removal).
    void flushDestroyed();
    // Destroys everything now (shutdown).
    void clear();

    size_t componentCount() const;
    size_t objectCount() const;

    // Internal.
    void adoptRoot(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> detachRoot(GameObject* o);
    void registerComponent(Component* c) { components_.push_back(Ref<Component>(c)); }
    void queueDestroy(GameObject* o) { pendingDestroy_.push_back(Ref<GameObject>(o)); }
    void addInvoke(Component* owner, std::function<void()> fn, float delay, float interval);
    void cancelInvokes(const Component* owner);
    bool hasInvokes(const Component* owner) const;

private:
    struct Invocation {
        Ref<Component> owner;
        const Component* key;
        double due;      // absolute, on the scene's scaled clock, so repeats keep their schedule
        float interval;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    void compact();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<std::shared_ptr<Invocation>> invokes_;
    double clock_ = 0;  // scaled seconds, advanced by runInvokes
    Scene* previous_ = nullptr;
};

}  // namespace bw
