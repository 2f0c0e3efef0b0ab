/*
 * Maintains the tree of scene objects, in which a parent owns its children and roots are handed to
 * the current scene. The active state of the hierarchy is cached in each object, so a change of
 * flag or parent is first pushed down the subtree, and refreshEnabledTree lets components announce
 * it afterwards. Destruction has two stages: destroy marks the subtree at once and queues its top
 * object with the scene, and callOnDestroy later visits children before their parent's components.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bw {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
    // Uses new directly, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<GameObject> o(new GameObject(name));
    GameObject* raw = o.get();
    if (parent) {
        o->parent_ = parent;
        // A child created under an inactive parent starts inactive in the hierarchy, although its
        // own flag is on.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else if (auto* s = Scene::current()) {
        s->adoptRoot(std::move(o));
    } else {
        Log::error("GameObject.create: no scene for " + name);
        return nullptr;
    }
    return raw;
}

void GameObject::destroy(GameObject* obj) {
    // An object already marked, directly or through an ancestor, is not queued again.
    if (!obj || obj->destroyed_) return;
    obj->markDestroyed();
    if (auto* s = Scene::current()) s->queueDestroy(obj);
}

void GameObject::markDestroyed() {
    // Set before the lists are refreshed, since isActiveAndEnabled reads this flag through the
    // owner.
    destroyed_ = true;
    for (auto& c : components_) c->refreshUpdateList();
    for (auto& c : children_) c->markDestroyed();
}

GameObject* GameObject::findGlobal(const std::string& path) {
    auto* s = Scene::current();
    if (!s) return nullptr;
    auto slash = path.find('/');
    // For "a/b/c" the root is "a" and find gets "b/c"; without a slash, npos makes substr take the
    // whole name.
    GameObject* root = s->findRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->find(path.substr(slash + 1));
}

void GameObject::updateActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // Children of an object whose state did not change keep theirs (they were up to date).
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->refreshUpdateList();
    for (auto& c : children_) c->updateActiveInHierarchy();
}

void GameObject::parentChanged() {
    transform_.invalidateWorld();
    updateActiveInHierarchy();
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // The whole subtree is up to date before any onEnable / onDisable can look at it.
    updateActiveInHierarchy();
    refreshEnabledTree();
}

void GameObject::refreshEnabledTree() {
    // Walked by index, since onEnable or onDisable may add components or children and move the
    // vectors' storage.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshEnabled();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshEnabledTree();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // Without a parent the object's state follows its own flag alone, until setParent places it
    // and computes the state again.
    owned->parentChanged();
    return owned;
}

void GameObject::setParent(GameObject* p, bool keepWorldPosition) {
    if (p == parent_) return;
    // Climbs from the new parent to its root; meeting this object there would close a loop, so the
    // move is refused before anything changes.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            Log::error("GameObject.setParent: " + name_ + " cannot become its own descendant");
            return;
        }
    // World values must be read before the move, while they still come from the old parent.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    std::unique_ptr<GameObject> self;
    if (parent_)
        self = parent_->detachChild(this);
    else if (auto* s = Scene::current())
        self = s->detachRoot(this);
    if (!self) return;
    if (p) {
        self->parent_ = p;
        p->children_.push_back(std::move(self));
    } else if (auto* s = Scene::current()) {
        s->adoptRoot(std::move(self));
    }
    parentChanged();
    if (keepWorldPosition) {
        transform_.setPosition(wp);
        transform_.setRotation(wr);
    }
    // Callbacks wait until parent and position are settled. An object moved between two active
    // parents gets none, because its state ends as it began.
    refreshEnabledTree();
}

int GameObject::siblingIndex() const {
    // A root answers 0 here, and setSiblingIndex leaves it where it is.
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = siblingIndex();
    i = std::clamp(i, 0, static_cast<int>(v.size()) - 1);
    // The index is the place in the final order: in A B C D, moving A to 2 first leaves B C D and
    // then gives B C A D.
    auto owned = std::move(v[static_cast<size_t>(cur)]);
    v.erase(v.begin() + cur);
    v.insert(v.begin() + i, std::move(owned));
}

GameObject* GameObject::find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "a//b" works like "a/b" and an empty path answers this
        // object. Among children of the same name the first one wins.
        if (!part.empty()) {
            const GameObject* next = nullptr;
            for (auto& c : cur->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->setOwner(this);
    if (auto* s = Scene::current()) s->registerComponent(c.get());
    components_.push_back(std::move(c));
}

// Until the caller has run runAwake, refreshEnabled returns early, so the component gets neither
// onEnable nor onDisable.
Component* GameObject::attachUnawoken(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

void GameObject::callOnDestroy() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->callOnDestroy();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->runOnDestroy();
}

}  // namespace bw
