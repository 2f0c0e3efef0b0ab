// Behaviour attached to a GameObject. Override what you need; the scene calls
// awake at creation, onEnable/onDisable on hierarchy changes, start once before
// the first update (the frame after creation when created during a frame),
// update every frame while active and enabled, and onDestroy before removal.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"

namespace bw {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onAnimationEvent(const std::string& /*name*/, int /*intArg*/) {}

    // Calls fn once after `delay` seconds of scaled game time; dies with this component.
    void invoke(std::function<void()> fn, float delay);
    // Calls fn after `first` seconds, then every `interval` seconds.
    void invokeRepeating(std::function<void()> fn, float first, float interval);
    // Drops every pending delayed call of this component.
    void cancelInvoke();
    bool isInvoking() const;

    // Internal: used by GameObject and Scene.
    void setOwner(GameObject* o) { owner_ = o; }
    void runAwake();
    void refreshEnabled();
    bool started() const { return started_; }
    void markStarted();
    // Puts the component in or out of its scene's start and update lists after a change
    // of any state isActiveAndEnabled or started reads.
    void refreshUpdateList();
    bool destroyCalled() const { return destroyCalled_; }
    void runOnDestroy();

private:
    friend class Scene;
    Scene* scene_ = nullptr;   // the scene whose lists hold this component
    uint64_t sceneOrder_ = 0;  // place in the update order, ascending with each registration
    bool inStartList_ = false;
    bool inUpdateList_ = false;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // whether onEnable was the last call made
    bool started_ = false;
    bool destroyCalled_ = false;
};

}  // namespace bw
