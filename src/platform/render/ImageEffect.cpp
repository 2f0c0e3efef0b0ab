/*
 * Reads an image effect's material from JSON, answers lookups of its values by name, and tells
 * whether the running platform can lend pictures to effects. A material file is an object with a
 * "shader" string; its other keys become floats or colours.
 */
#include "platform/render/ImageEffect.h"

#include "platform/assets/JsonValue.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlBackend.h"

namespace bw {

bool PostMaterial::load(const std::string& resPath, PostMaterial& out) {
    std::optional<nlohmann::json> j = Resources::get().readJson(resPath);
    if (!j) return false;  // readJson has logged it
    if (!j->is_object() || !j->contains("shader") || !(*j)["shader"].is_string()) {
        Log::error("PostMaterial.load: " + resPath + " names no shader");
        return false;
    }
    // Built aside and moved out at the end, so a failed load leaves `out` as it was.
    PostMaterial m((*j)["shader"].get<std::string>());
    for (const auto& [key, value] : j->items()) {
        if (key == "shader") continue;
        float f = 0;
        Color c;
        // Numbers are tried first, so 0.5 becomes a float; what is not a number must read as a
        // colour, or the whole load fails.
        if (value.is_number() && fromJson(value, f)) {
            m.setFloat(key, f);
        } else if (fromJson(value, c)) {
            m.setVector(key, c);
        } else {
            Log::error(strf("PostMaterial.load: ", resPath, ": '", key, "' is neither a number nor a colour"));
            return false;
        }
    }
    out = std::move(m);
    return true;
}

Color PostMaterial::vector(const std::string& name, Color fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

float PostMaterial::floatValue(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

// Null when no texture is set under that name; load itself sets none.
const RenderTexture* PostMaterial::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool ImageEffect::supported() {
    Engine* e = Engine::currentOrNull();
    if (!e || e->headless()) return false;
    // The pointer form of the cast gives null for another kind of backend, which then counts as
    // unsupported.
    auto* window = dynamic_cast<SdlBackend*>(&e->backend());
    return window && window->renderer().post().supported();
}

}  // namespace bw
