// Template fields that name a list of nodes: ["a/b", "c", ...], each path
// relative to the template root, resolved once the copy is built (like a
// single `ref`). A path that names no node (or a node without the component)
// leaves an empty handle in its place, so indexes keep their meaning.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

namespace bw {

template <class T, class C>
void refList(Fields<T>& f, const char* name, std::vector<Ref<C>> T::*member) {
    std::string field = name;
    f.custom(name, [member, field](T& t, const Json& j, BindContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<std::string> paths;
        for (const Json& p : j) {
            if (!p.is_string()) return false;
            paths.push_back(p.get<std::string>());
        }
        Ref<Component> self(&t);
        Ref<GameObject> base(ctx.currentRoot());
        ctx.defer([self, base, member, paths, field, &ctx]() {
            T* me = static_cast<T*>(self.get());
            if (!me) return;
            std::vector<Ref<C>>& out = me->*member;
            out.clear();
            for (const std::string& p : paths) {
                GameObject* node = ctx.resolve(base.get(), p, field);
                if constexpr (std::is_same_v<C, GameObject>) {
                    out.push_back(Ref<GameObject>(node));
                } else {
                    C* comp = node ? node->getComponent<C>() : nullptr;
                    if (node && !comp)
                        Log::error("template " + ctx.templatePath() + ": node '" + p + "' of field '" + field +
                                   "' lacks the component");
                    out.push_back(Ref<C>(comp));
                }
            }
        });
        return true;
    });
}

}  // namespace bw
