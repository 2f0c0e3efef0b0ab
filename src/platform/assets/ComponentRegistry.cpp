/*
 * Builds components for template nodes from a type name and a JSON object of fields. create makes
 * the component with its registered factory and applies the fields; one that holds a node path
 * only queues its lookup in the BindContext. runDeferred does those lookups later, so it must run
 * once the nodes they name exist.
 */
#include "platform/assets/ComponentRegistry.h"

namespace bw {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

GameObject* BindContext::resolve(GameObject* base, const std::string& path, const std::string& field) const {
    if (!base) return nullptr;
    if (path.empty() || path == ".") return base;
    GameObject* o = base->find(path);
    if (!o) Log::error("template " + path_ + ": child '" + path + "' of field '" + field + "' is missing");
    return o;
}

void BindContext::runDeferred() {
    // The list is moved out first, so a callback may defer more work without upsetting the loop;
    // that work waits for the next call.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : list) fn();
}

Component* ComponentRegistry::create(const std::string& typeName, GameObject* obj, const Json& fields,
                                     BindContext& ctx) {
    auto it = types_.find(typeName);
    if (it == types_.end()) {
        Log::error("template " + ctx.templatePath() + ": unknown component type '" + typeName + "' on " + obj->name());
        return nullptr;
    }
    Component* c = obj->attachUnawoken(it->second.factory());
    bool enabled = true;
    if (readField(fields, "enabled", enabled) && !enabled) c->setEnabled(false);
    // Fields apply in the order they were declared, not in the order of the JSON. An absent one
    // leaves the member at its default, and a bad value is logged without stopping the rest.
    for (auto& f : it->second.fields) {
        auto v = fields.find(f.name);
        if (v == fields.end()) continue;
        if (!f.apply(*c, *v, ctx))
            Log::error("template " + ctx.templatePath() + ": field '" + f.name + "' of " + typeName + " on " +
                       obj->name() + " has the wrong kind of value");
    }
    return c;
}

bool ComponentRegistry::hasField(const std::string& typeName, const std::string& field) const {
    auto it = types_.find(typeName);
    if (it == types_.end()) return false;
    if (field == "enabled") return true;
    for (const FieldInfo& f : it->second.fields)
        if (f.name == field) return true;
    return false;
}

bool ComponentRegistry::isNodePath(const std::string& typeName, const std::string& field) const {
    auto it = types_.find(typeName);
    if (it == types_.end()) return false;
    for (const FieldInfo& f : it->second.fields)
        if (f.name == field) return f.nodePath;
    return false;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> v;
    for (auto& [k, _] : types_) v.push_back(k);
    return v;
}

}  // namespace bw
