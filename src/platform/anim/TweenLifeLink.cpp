#include "platform/anim/TweenLifeLink.h"

#include "platform/core/GameObject.h"

namespace bw {

TweenLifeLink::TweenLifeLink(GameObject* object) : object_(object), id_(object) {}

TweenLifeLink::TweenLifeLink(Component* component)
    : component_(component), id_(component), isComponent_(component != nullptr) {}

bool TweenLifeLink::alive() const {
    if (!id_) return true;
    // A destroyed object lingers until the end of its frame: a tween must not
    // touch it, nor run its callbacks, in that window either.
    if (!isComponent_) {
        GameObject* o = object_.get();
        return o && !o->isDestroyed();
    }
    Component* c = component_.get();
    return c && !c->destroyCalled() && c->gameObject() && !c->gameObject()->isDestroyed();
}

}  // namespace bw
