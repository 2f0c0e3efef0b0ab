// Sprite atlases: "Atlas/name" is name.png plus name.json, an index of named
// sprites: {"sprites": [{"name", "x", "y", "w", "h"}]} in pixels, top-left origin.
// A sprite may carry "border": [left, top, right, bottom], the nine-slice margins
// that keep their size when the sprite is stretched.
// Loaded once and cached; headless builds read the index and skip the pixels.
// With a window the image is decoded when its pixels are first asked for (a
// screen that names an atlas it never shows costs no decoding), and the
// renderer that uploads them may let the copy go: the pixels are decoded again
// from the file only if the picture has to be uploaded again.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Atlas;

struct Sprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the atlas image
    int border[4] = {0, 0, 0, 0};    // nine-slice margins in pixels: left, top, right, bottom
    const Atlas* atlas = nullptr;

    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Shared ownership lets a sprite handed out keep its atlas alive.
class Atlas : public std::enable_shared_from_this<Atlas> {
public:
    // The cached atlas at "Atlas/" + name, or null (logged) when missing.
    static std::shared_ptr<Atlas> load(const std::string& name);
    // A picture of its own ("Images/Novice guide1" is assets/Images/Novice guide1.png) as
    // one sprite covering all of it, named by the path's last part; cached, null (logged)
    // when missing. Headless builds read only its size.
    static std::shared_ptr<const Sprite> loadPicture(const std::string& resPath);
    // Width and height from a PNG file's header; false when the file is not a PNG.
    static bool pngSize(const std::string& file, int& w, int& h);

    const std::string& name() const { return name_; }
    std::shared_ptr<const Sprite> getSprite(const std::string& spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }
    std::vector<std::string> spriteNames() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8 pixels (top row first), decoded from the image file on first use;
    // empty when there is no picture (headless, or the file cannot be read).
    const std::vector<unsigned char>& pixels() const;
    // Whether there is a picture to draw, without decoding it: its pixels are
    // held, or an image file of the atlas's size waits to be decoded.
    bool hasPicture() const;
    // Lets the decoded copy go once it lives on the GPU; pixels() decodes again.
    void releasePixels() const;
    // Times the image was decoded (tests see the pixels are read once, when needed).
    int decodeCount() const { return decodes_; }
    // Renderer's texture handle, 0 until uploaded.
    mutable unsigned textureId = 0;
    // The shared upload behind textureId (see TextureCache::shareAtlas); the
    // renderers own it, the atlas only watches it.
    mutable std::weak_ptr<const void> sharedTexture;

    // Parses an index; false on malformed input (the atlas is left as it was).
    // Optional "width"/"height" give the image size when the pixels are not read.
    bool parseIndex(const std::string& json);
    // Reads the image file (any format SDL_image knows); false when it cannot.
    // Sprites that do not fit inside the image are dropped with a log line.
    bool loadPixels(const std::string& file);
    // Names the PNG behind the atlas without decoding it: its header gives the
    // size (sprites outside it are dropped with a log line). False when the file is
    // not a PNG; the pixels are read on first use.
    bool setPictureFile(const std::string& file);
    void setName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
    void dropSpritesOutside();
    int width_ = 0, height_ = 0;
    std::string pictureFile_;  // decoded on first use; empty when the pixels came another way
    mutable std::vector<unsigned char> pixels_;
    mutable bool unreadable_ = false;  // the file failed once: not tried again every frame
    mutable int decodes_ = 0;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace bw
