// Component types by name, and each type's table of template fields.
// A component declares its fields once, in a static describe(Fields<T>&):
//
//   static void describe(Fields<Text>& f) {
//       f.add("text", &Text::text).add("fontSize", &Text::fontSize).ref("icon", &Text::icon);
//   }
//
// Value fields are read from the template; `ref` fields hold a node path
// relative to the template root and are resolved once the copy is built.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

using Json = nlohmann::json;

// Resolves node paths within one template copy.
class BindContext {
public:
    BindContext(GameObject* root, std::string templatePath) : root_(root), path_(std::move(templatePath)) {}
    // The node at `path` relative to `base` ("" or "." is base itself); logs when missing.
    GameObject* resolve(GameObject* base, const std::string& path, const std::string& field) const;
    // The root of the template whose fields are being read: a child made from a
    // template of its own ("base") resolves its paths against itself.
    GameObject* currentRoot() const { return roots_.empty() ? root_ : roots_.back(); }
    void pushRoot(GameObject* r) { roots_.push_back(r); }
    void popRoot() {
        if (!roots_.empty()) roots_.pop_back();
    }
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void runDeferred();
    const std::string& templatePath() const { return path_; }
    void setRoot(GameObject* r) { root_ = r; }

private:
    GameObject* root_;
    std::vector<GameObject*> roots_;
    std::string path_;
    std::vector<std::function<void()>> deferred_;
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, BindContext&)> apply;  // false: wrong value type
    bool nodePath = false;  // the value is a node path relative to the template root (a `ref`)
};

template <class T>
class Fields {
public:
    // A value field: int, float, bool, string, Vec2, Vec3, Color, or a vector of these.
    template <class M>
    Fields& add(const char* name, M T::*member) {
        list_.push_back({name, [member](Component& c, const Json& j, BindContext&) {
                             return fromJson(j, static_cast<T&>(c).*member);
                         }});
        return *this;
    }
    // A node or component reference by path relative to the template root.
    template <class C>
    Fields& ref(const char* name, Ref<C> T::*member) {
        std::string field = name;
        list_.push_back({name,
                         [member, field](Component& c, const Json& j, BindContext& ctx) {
                             if (!j.is_string()) return false;
                             std::string path = j.get<std::string>();
                             Ref<Component> self(&c);
                             Ref<GameObject> base(ctx.currentRoot());
                             ctx.defer([self, base, member, path, field, &ctx]() {
                                 Component* me = self.get();
                                 if (!me) return;
                                 GameObject* node = ctx.resolve(base.get(), path, field);
                                 if (!node) return;
                                 if constexpr (std::is_same_v<C, GameObject>) {
                                     static_cast<T&>(*me).*member = Ref<GameObject>(node);
                                 } else {
                                     C* comp = node->getComponent<C>();
                                     if (!comp)
                                         Log::error("template " + ctx.templatePath() + ": node '" + path +
                                                    "' of field '" + field + "' lacks the component");
                                     static_cast<T&>(*me).*member = Ref<C>(comp);
                                 }
                             });
                             return true;
                         },
                         true});
        return *this;
    }
    // A node written out in the template (an object), kept as it is, for copies made later.
    Fields& node(const char* name, Json T::*member) {
        list_.push_back({name, [member](Component& c, const Json& j, BindContext&) {
                             if (!j.is_object()) return false;
                             static_cast<T&>(c).*member = j;
                             return true;
                         }});
        return *this;
    }
    // A field with its own reader.
    Fields& custom(const char* name, std::function<bool(T&, const Json&, BindContext&)> fn) {
        list_.push_back(
            {name, [fn](Component& c, const Json& j, BindContext& ctx) { return fn(static_cast<T&>(c), j, ctx); }});
        return *this;
    }
    std::vector<FieldInfo>& list() { return list_; }

private:
    std::vector<FieldInfo> list_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Registers T under `typeName` (idempotent), with the template fields its
    // static describe(Fields<T>&) declares. T needs a default constructor.
    template <class T>
    void add(const std::string& typeName) {
        Fields<T> f;
        T::describe(f);
        addType<T>(typeName, std::move(f.list()));
    }
    // Registers T, which reads no template fields (only "enabled").
    template <class T>
    void addWithoutFields(const std::string& typeName) {
        addType<T>(typeName, {});
    }
    bool has(const std::string& typeName) const { return types_.count(typeName) > 0; }
    // Whether a template may give `typeName` the field `field` ("enabled" always).
    bool hasField(const std::string& typeName, const std::string& field) const;
    // Whether that field holds a node path (declared with `ref`).
    bool isNodePath(const std::string& typeName, const std::string& field) const;
    // Creates an un-awoken component of `typeName` on `obj` and applies `fields`;
    // unknown types and fields are logged with the template path.
    Component* create(const std::string& typeName, GameObject* obj, const Json& fields, BindContext& ctx);
    std::vector<std::string> typeNames() const;

private:
    struct Type {
        std::function<std::unique_ptr<Component>()> factory;
        std::vector<FieldInfo> fields;
    };
    template <class T>
    void addType(const std::string& typeName, std::vector<FieldInfo> fields) {
        if (types_.count(typeName)) return;
        Type t;
        t.factory = [] { return std::unique_ptr<Component>(new T()); };
        t.fields = std::move(fields);
        types_[typeName] = std::move(t);
    }
    std::map<std::string, Type> types_;
};

}  // namespace bw
