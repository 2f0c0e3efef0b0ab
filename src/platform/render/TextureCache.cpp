#include "platform/render/TextureCache.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <map>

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
    if (it == byName_.end()) {
        bool picture = false;
        WorldTexture t = load(name, picture);
        it = byName_.emplace(name, Entry{t, frame_, picture}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextureCache::endFrame() {
    ++frame_;
    // A sweep a second is plenty for pictures kept ten seconds.
    if (frame_ % 60 == 0) dropUnused();
}

void TextureCache::dropUnused() {
    // A material shares its picture's texture under its own name: a texture goes
    // only when no name that uses it has been asked for lately.
    std::map<unsigned, unsigned long> lastUseOf;
    for (const auto& [name, e] : byName_)
        if (e.texture.id) lastUseOf[e.texture.id] = std::max(lastUseOf[e.texture.id], e.lastUsed);
    std::vector<unsigned> dropped;
    for (const auto& [name, e] : byName_)
        if (e.picture && e.texture.id && frame_ - lastUseOf[e.texture.id] > kKeepFrames)
            dropped.push_back(e.texture.id);
    if (dropped.empty()) return;
    std::sort(dropped.begin(), dropped.end());
    auto isDropped = [&](unsigned id) { return std::binary_search(dropped.begin(), dropped.end(), id); };
    for (auto it = byName_.begin(); it != byName_.end();)
        it = isDropped(it->second.texture.id) ? byName_.erase(it) : std::next(it);
    for (unsigned id : dropped) glDeleteTextures(1, &id);
    std::erase_if(owned_, isDropped);
}

size_t TextureCache::pictureCount() const {
    return static_cast<size_t>(std::count_if(byName_.begin(), byName_.end(),
                                             [](const auto& kv) { return kv.second.picture && kv.second.texture.id; }));
}

WorldTexture TextureCache::load(const std::string& name, bool& picture) {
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
        picture = true;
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
