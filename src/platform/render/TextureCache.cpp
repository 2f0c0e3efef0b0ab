#include "platform/render/TextureCache.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/assets/Atlas.h"
#include "platform/assets/Material.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

TextureCache::~TextureCache() {
    for (unsigned t : owned_) glDeleteTextures(1, &t);
}

unsigned TextureCache::upload(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    owned_.push_back(tex);
    return tex;
}

const WorldTexture& TextureCache::get(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(name, load(name)).first;
    return it->second;
}

WorldTexture TextureCache::load(const std::string& name) {
    WorldTexture out;
    Engine* engine = Engine::currentOrNull();
    if (!engine || name.empty()) return out;
    Resources& res = engine->resources();
    if (res.exists(name, ".png")) {
        std::string file = res.filePath(name, ".png");
        SDL_Surface* raw = IMG_Load(file.c_str());
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!rgba) {
            Log::error("MeshRenderer.texture: cannot read " + file + ": " + IMG_GetError());
            return out;
        }
        // Rows may be padded: copy them tight.
        std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<const unsigned char*>(rgba->pixels) +
                            static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(rgba->w) * 4,
                        pixels.begin() + static_cast<long>(static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4));
        SDL_UnlockSurface(rgba);
        out.id = upload(rgba->w, rgba->h, pixels.data(), true, true);
        for (size_t i = 3; i < pixels.size() && !out.seeThrough; i += 4) out.seeThrough = pixels[i] < 250;
        SDL_FreeSurface(rgba);
        return out;
    }
    // A material asset (a particle system's or trail's look) stands for its texture.
    if (name.rfind("Materials/", 0) == 0 && res.exists(name, ".json")) {
        auto m = Material::load(name);
        // One step only: a material naming another material finds nothing, so no loop can form.
        if (m && m->texture && m->texture->rfind("Materials/", 0) != 0) return get(*m->texture);
        Log::error("MeshRenderer.texture: the material '" + name + "' has no texture");
        return out;
    }
    std::string sprite = name.rfind("Atlas/", 0) == 0 ? name.substr(6) : name;
    size_t slash = sprite.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == sprite.size()) {
        Log::error("MeshRenderer.texture: no picture '" + name + "'");
        return out;
    }
    auto atlas = Atlas::load(sprite.substr(0, slash));
    auto s = atlas ? atlas->getSprite(sprite.substr(slash + 1)) : nullptr;
    if (!s || atlas->pixels().empty() || atlas->width() <= 0 || atlas->height() <= 0) {
        Log::error("MeshRenderer.texture: no picture '" + name + "'");
        return out;
    }
    unsigned& id = atlases_[atlas->name()];
    if (!id) id = upload(atlas->width(), atlas->height(), atlas->pixels().data(), false, false);
    float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
    out.id = id;
    out.rect[0] = static_cast<float>(s->x) / w;
    out.rect[1] = static_cast<float>(s->y) / h;
    out.rect[2] = static_cast<float>(s->w) / w;
    out.rect[3] = static_cast<float>(s->h) / h;
    return out;
}

}  // namespace bw
