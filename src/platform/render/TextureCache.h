// Pictures for the 3D world, by name: the resource path of a PNG
// ("Textures/road" is assets/Textures/road.png), a material asset
// ("Materials/fx/spark", standing for its texture), or an atlas sprite
// ("atlasName/spriteName", an optional leading "Atlas/" allowed). Each is read
// and uploaded once. A PNG repeats past 0..1 and is mipmapped, so a road's
// far end does not shimmer; a sprite is a rectangle of its atlas that the
// shader repeats inside. Pictures not drawn for a while are let go (a garage
// browsed through every wheel must not keep every wheel); atlases stay, as
// they do in memory. Needs a GL context.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace bw {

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

private:
    struct Entry {
        WorldTexture texture;
        unsigned long lastUsed = 0;
        bool picture = false;  // uploaded from a PNG for this name, so the cache may let it go
    };
    WorldTexture load(const std::string& name, bool& picture);
    void dropUnused();

    std::map<std::string, Entry> byName_;
    unsigned long frame_ = 0;
    std::map<std::string, unsigned> atlases_;
    std::vector<unsigned> owned_;
};

}  // namespace bw
