// What a tween lives on: a GameObject or a component. The tween dies with it.
#pragma once
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class Component;

class TweenLifeLink {
public:
    // Links to an object or a component; a null one links nothing.
    TweenLifeLink() = default;
    explicit TweenLifeLink(GameObject* object);
    explicit TweenLifeLink(Component* component);

    // True when nothing is linked.
    bool empty() const { return id_ == nullptr; }
    // False once the linked object or component is destroyed or marked for
    // destruction; a link that was never set is always alive.
    bool alive() const;
    // The linked object's identity, for kill-by-target (never dereferenced).
    const Object* id() const { return id_; }

private:
    Ref<GameObject> object_;
    Ref<Component> component_;
    const Object* id_ = nullptr;
    bool isComponent_ = false;
};

}  // namespace bw
