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
namespace {

size_t g_sharedTextures = 0;
size_t g_ownedTextures = 0;

bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The next level of a mip chain, made as the software GL's own generation makes
// it (and so pixel for pixel the same): each row pair is averaged across, then
// the two results down, each step rounding halves up.
std::vector<unsigned char> halve(const unsigned char* src, int w, int h) {
    int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    std::vector<unsigned char> out(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(src[(static_cast<size_t>(std::min(y, h - 1)) * static_cast<size_t>(w) +
                                          static_cast<size_t>(std::min(x, w - 1))) *
                                             4 +
                                         static_cast<size_t>(c)]);
    };
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sx = 2 * x, sy = 2 * y;
                unsigned top = (at(sx, sy, c) + at(sx + 1, sy, c) + 1) / 2;
                unsigned bottom = (at(sx, sy + 1, c) + at(sx + 1, sy + 1, c) + 1) / 2;
                out[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<unsigned char>((top + bottom + 1) / 2);
            }
    return out;
}

// A PNG seen from far off (a road, a wheel) is minified: it gets mipmaps. A
// software GL compiles a program of its own the first time it is asked to make
// them (tens of milliseconds at start-up), so sizes that halve evenly are made
// here. The same upload serves both: rows tight, RGBA8.
unsigned makeTexture(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps && powerOfTwo(width) && powerOfTwo(height)) {
        std::vector<unsigned char> level;
        const unsigned char* below = rgba;
        for (int lv = 1, w = width, h = height; w > 1 || h > 1; ++lv) {
            level = halve(below, w, h);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, lv, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            below = level.data();
        }
    } else if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return tex;
}

}  // namespace

SharedTexture::~SharedTexture() {
    if (id_) glDeleteTextures(1, &id_);
    --g_sharedTextures;
    // The atlas must not hand out a name that is gone (GL may give it to the next texture).
    if (auto a = atlas_.lock(); a && a->textureId == id_) a->textureId = 0;
}

size_t SharedTexture::liveCount() { return g_sharedTextures; }

std::shared_ptr<const SharedTexture> TextureCache::shareAtlas(const Atlas& atlas) {
    if (auto held = std::static_pointer_cast<const SharedTexture>(atlas.sharedTexture.lock())) return held;
    if (atlas.textureId != 0 || !atlas.hasPicture()) return nullptr;
    const std::vector<unsigned char>& px = atlas.pixels();
    if (px.empty()) return nullptr;
    unsigned id = makeTexture(atlas.width(), atlas.height(), px.data(), false, false);
    ++g_sharedTextures;
    auto shared = std::make_shared<const SharedTexture>(id, atlas.weak_from_this());
    atlas.textureId = id;
    atlas.sharedTexture = shared;
    atlas.releasePixels();
    return shared;
}

TextureCache::~TextureCache() {
    for (unsigned t : owned_) glDeleteTextures(1, &t);
    g_ownedTextures -= owned_.size();
}

size_t TextureCache::ownedTextureCount() { return g_ownedTextures; }

unsigned TextureCache::upload(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps) {
    unsigned tex = makeTexture(width, height, rgba, repeat, mipmaps);
    owned_.push_back(tex);
    ++g_ownedTextures;
    return tex;
}

const WorldTexture& TextureCache::get(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        bool picture = false;
        std::shared_ptr<const SharedTexture> atlas;
        WorldTexture t = load(name, picture, atlas);
        it = byName_.emplace(name, Entry{t, frame_, picture, std::move(atlas)}).first;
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
    // A sprite lets its atlas go; the texture itself goes with its last holder.
    for (auto it = byName_.begin(); it != byName_.end();)
        it = it->second.atlas && frame_ - it->second.lastUsed > kKeepFrames ? byName_.erase(it) : std::next(it);
    if (dropped.empty()) return;
    std::sort(dropped.begin(), dropped.end());
    auto isDropped = [&](unsigned id) { return std::binary_search(dropped.begin(), dropped.end(), id); };
    for (auto it = byName_.begin(); it != byName_.end();)
        it = isDropped(it->second.texture.id) ? byName_.erase(it) : std::next(it);
    for (unsigned id : dropped) glDeleteTextures(1, &id);
    g_ownedTextures -= std::erase_if(owned_, isDropped);
}

size_t TextureCache::atlasCount() const {
    std::vector<const SharedTexture*> held;
    for (const auto& [name, e] : byName_)
        if (e.atlas && std::find(held.begin(), held.end(), e.atlas.get()) == held.end()) held.push_back(e.atlas.get());
    return held.size();
}

size_t TextureCache::pictureCount() const {
    return static_cast<size_t>(std::count_if(byName_.begin(), byName_.end(),
                                             [](const auto& kv) { return kv.second.picture && kv.second.texture.id; }));
}

WorldTexture TextureCache::load(const std::string& name, bool& picture, std::shared_ptr<const SharedTexture>& shared) {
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
    if (!s || !atlas->hasPicture()) {
        Log::error("MeshRenderer.texture: no picture '" + name + "'");
        return out;
    }
    shared = shareAtlas(*atlas);
    // Uploaded by a renderer on its own: that one texture is drawn, not a second copy.
    out.id = shared ? shared->id() : atlas->textureId;
    if (!out.id) {
        Log::error("MeshRenderer.texture: no picture '" + name + "'");
        return out;
    }
    float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
    out.rect[0] = static_cast<float>(s->x) / w;
    out.rect[1] = static_cast<float>(s->y) / h;
    out.rect[2] = static_cast<float>(s->w) / w;
    out.rect[3] = static_cast<float>(s->h) / h;
    return out;
}

}  // namespace bw
