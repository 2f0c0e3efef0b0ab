// Pictures for the 3D world, by name: the resource path of a PNG
// ("Textures/road" is assets/Textures/road.png), a material asset
// ("Materials/fx/spark", standing for its texture), or an atlas sprite
// ("atlasName/spriteName", an optional leading "Atlas/" allowed). Each is read
// and uploaded once. A PNG repeats past 0..1 and is mipmapped, so a road's
// far end does not shimmer; a sprite is a rectangle of its atlas that the
// shader repeats inside. Pictures and atlas sprites not drawn for a while are
// let go (a garage browsed through every wheel must not keep every wheel).
// An atlas has one texture for every renderer that draws it (shareAtlas): the
// interface and the world hold it together and it goes when both let go.
// Needs a GL context.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Atlas;

// One uploaded atlas picture, held by every renderer drawing the atlas; the GL
// texture is deleted once, when the last holder lets it go.
class SharedTexture {
public:
    SharedTexture(unsigned id, std::weak_ptr<const Atlas> atlas) : id_(id), atlas_(std::move(atlas)) {}
    ~SharedTexture();
    SharedTexture(const SharedTexture&) = delete;
    SharedTexture& operator=(const SharedTexture&) = delete;
    unsigned id() const { return id_; }
    // Shared atlas textures alive now (the renderer's counts).
    static size_t liveCount();

private:
    unsigned id_;
    std::weak_ptr<const Atlas> atlas_;
};

struct WorldTexture {
    unsigned id = 0;               // 0 when the name found nothing
    float rect[4] = {0, 0, 0, 0};  // sprite: u, v, width, height in the atlas; all 0 = the whole picture
    bool seeThrough = false;       // a PNG with pixels not fully opaque (a decal)
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a name; id 0 (logged once per name) when there is no such picture.
    const WorldTexture& get(const std::string& name);
    // Uploads RGBA8 pixels (top row first) as a texture this cache owns.
    unsigned upload(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps);
    // Once a frame: pictures no name has asked for in kKeepFrames frames are deleted;
    // a name asking again reads and uploads its picture again.
    void endFrame();
    static constexpr unsigned long kKeepFrames = 600;
    // Pictures read from PNG files and held now.
    size_t pictureCount() const;
    // Atlases whose shared texture this cache holds now.
    size_t atlasCount() const;
    // Textures every cache owns now (pictures and uploads; shared atlases are counted apart).
    static size_t ownedTextureCount();

    // The atlas's one texture, uploaded on the first call and shared by every caller;
    // null when the atlas has no picture. The decoded pixels are let go once uploaded.
    // An atlas some renderer uploaded on its own (textureId set, nothing shared) is
    // not uploaded twice: the answer is null and that texture is used as it is.
    static std::shared_ptr<const SharedTexture> shareAtlas(const Atlas& atlas);

private:
    struct Entry {
        WorldTexture texture;
        unsigned long lastUsed = 0;
        bool picture = false;                        // uploaded from a PNG for this name, so the cache may let it go
        std::shared_ptr<const SharedTexture> atlas;  // an atlas sprite's texture, held while the name is used
    };
    WorldTexture load(const std::string& name, bool& picture, std::shared_ptr<const SharedTexture>& atlas);
    void dropUnused();

    std::map<std::string, Entry> byName_;
    unsigned long frame_ = 0;
    std::vector<unsigned> owned_;
};

}  // namespace bw
