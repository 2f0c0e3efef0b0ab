/*
 * Reads a material's JSON into optional values, leaving absent keys unset, and keeps a copy of the
 * whole object beside them. load runs parse inside the resource cache, so a path already held
 * there is not parsed again.
 */
#include "platform/assets/Material.h"

#include "platform/assets/JsonValue.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace bw {

// Stops at the first bad key. By then out may hold the keys read before it, so a caller must
// discard it on false, as load does.
bool Material::parse(const nlohmann::json& j, Material& out, std::string* error) {
    auto fail = [&](const char* key) {
        if (error) *error = std::string("'") + key + "' has the wrong kind of value";
        return false;
    };
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return false;
    }
    if (j.contains("color")) {
        // Read into a local first, so a failed conversion leaves out.color unset.
        Color c;
        if (!fromJson(j["color"], c)) return fail("color");
        out.color = c;
    }
    if (j.contains("texture")) {
        if (!j["texture"].is_string()) return fail("texture");
        out.texture = j["texture"].get<std::string>();
    }
    if (j.contains("emission")) {
        float e = 0;
        if (!fromJson(j["emission"], e)) return fail("emission");
        out.emission = e;
    }
    out.fields = j;
    return true;
}

std::shared_ptr<const Material> Material::load(const std::string& resPath) {
    Resources& res = Resources::get();
    // The size reported for the cache is an estimate: the length of the path plus that of the JSON
    // written out as text.
    auto m = res.cached<const Material>(
        "material:" + resPath,
        [&]() -> std::shared_ptr<const Material> {
            std::optional<nlohmann::json> j = res.readJson(resPath);
            if (!j) return nullptr;  // readJson has logged it
            auto out = std::make_shared<Material>();
            out->path = resPath;
            std::string error;
            if (!parse(*j, *out, &error)) {
                Log::error("Material.load: " + resPath + ": " + error);
                return nullptr;
            }
            return out;
        },
        Resources::Keep::WhileUsed, [](const Material& m) { return m.path.size() + m.fields.dump().size(); });
    return m;
}

}  // namespace bw
