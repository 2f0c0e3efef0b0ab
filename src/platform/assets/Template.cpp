/*
 * Turns a JSON node tree into live scene objects in two phases. build walks the tree depth-first,
 * creating objects and components and collecting the components in one list; instantiateJson then
 * runs the deferred bindings, awakes the collected components and refreshes the enabled state from
 * the root. Both instantiate overloads end up there, so a template follows the same order whether
 * it comes by pointer or by path.
 */
#include "platform/assets/Template.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonValue.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// A parent is created before its children and a node's components before its child nodes, so
// `made` is in pre-order and awake later follows that order.
GameObject* build(const Json& node, GameObject* parent, BindContext& ctx, std::vector<Component*>& made,
                  bool detachedRoot) {
    std::string name = node.value("name", std::string("GameObject"));
    GameObject* obj = GameObject::create(name, parent);
    if (!obj) return nullptr;
    // Components are not awoken yet, so switching flags here calls nothing.
    bool active = true;
    readField(node, "active", active);
    obj->setActive(active);
    Vec3 v;
    if (readField(node, "pos", v)) obj->transform().setLocalPosition(v);
    if (readField(node, "rot", v)) obj->transform().setLocalEulerAngles(v);
    if (readField(node, "scale", v)) obj->transform().setLocalScale(v);
    std::string tag;
    if (readField(node, "tag", tag)) obj->setTag(tag);
    if (detachedRoot) ctx.setRoot(obj);
    // A nested node carrying "__template" acts as the root in ctx while its components and
    // children are built; popRoot below must match this push.
    bool subRoot = !detachedRoot && node.contains("__template");
    if (subRoot) ctx.pushRoot(obj);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (auto& c : *it) {
            std::string type = c.value("type", std::string());
            Component* comp = ComponentRegistry::instance().create(type, obj, c, ctx);
            if (comp) made.push_back(comp);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& ch : *it)
            if (ch.is_object()) build(ch, obj, ctx, made, false);
    if (subRoot) ctx.popRoot();
    return obj;
}

}  // namespace

GameObject* instantiateJson(const Json& node, GameObject* parent, const std::string& name) {
    if (!node.is_object()) {
        Log::error("instantiate: " + name + " is not a template");
        return nullptr;
    }
    BindContext ctx(nullptr, name);
    std::vector<Component*> made;
    GameObject* root = build(node, parent, ctx, made, true);
    if (!root) return nullptr;
    // Deferred work waits until the whole tree exists, and must finish before the first awake.
    ctx.runDeferred();
    for (Component* c : made) c->runAwake();
    root->refreshEnabledTree();
    return root;
}

GameObject* instantiate(const TemplatePtr& tpl, GameObject* parent) {
    if (!tpl) {
        Log::error("instantiate: no template");
        return nullptr;
    }
    return instantiateJson(tpl->root, parent, tpl->path);
}

GameObject* instantiate(const std::string& resPath, GameObject* parent) {
    return instantiate(Resources::get().loadTemplate(resPath), parent);
}

}  // namespace bw
