// The single scene: root objects, the components due to start and to update (in
// the order they were added), delayed calls and the end-of-frame destruction queue.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ComponentOrder.h"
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
    // Gives c its place in the update order (after every component added before).
    void registerComponent(Component* c);
    // Takes a component that is going away out of the scene's lists.
    void forgetComponent(Component* c);
    // Lists c for start or update exactly while its states make it due for one.
    void refreshLists(Component* c);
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

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Active and enabled components, not started yet / started, each in the order added:
    // the passes visit exactly what a walk over every component checking those states would.
    ComponentOrder toStart_;
    ComponentOrder toUpdate_;
    uint64_t nextOrder_ = 1;
    size_t registered_ = 0;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<std::shared_ptr<Invocation>> invokes_;
    double clock_ = 0;  // scaled seconds, advanced by runInvokes
    Scene* previous_ = nullptr;
};

}  // namespace bw
