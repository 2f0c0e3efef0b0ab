// Scene object: name, tag, active flag, transform, ordered children, components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace bw {

class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a scene root when parent is null.
    static GameObject* create(const std::string& name, GameObject* parent = nullptr);
    // Marks obj and its subtree; it disappears at the end of the frame after onDestroy.
    static void destroy(GameObject* obj);
    // Walks the scene roots for a path "a/b/c" whose first part names a root.
    static GameObject* findGlobal(const std::string& path);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    // Whether this object and every ancestor are active (kept up to date, not walked).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; components get onEnable / onDisable as the hierarchy state changes.
    void setActive(bool on);
    bool isDestroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under a new parent (null = scene root), last among its siblings.
    void setParent(GameObject* p, bool keepWorldPosition = false);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    // Walks child names "a/b/c" from this object; null when any part is missing.
    GameObject* find(const std::string& path) const;

    // Adds a component and calls awake, then onEnable when active.
    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        raw->runAwake();
        raw->refreshEnabled();
        return raw;
    }
    // Adds without awake: the template loader fills fields first.
    Component* attachUnawoken(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Internal: called by the scene.
    void refreshEnabledTree();
    void markDestroyed();
    void callOnDestroy();
    std::unique_ptr<GameObject> detachChild(GameObject* c);

private:
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c);
    // After a change of the active flag or the parent: the cached hierarchy state of the subtree.
    void updateActiveInHierarchy();
    // After a change of parent: the cached states and world values of the subtree.
    void parentChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    friend class Scene;
};

}  // namespace bw
