// Sprite atlases: "Atlas/name" is name.png plus name.json, an index of named
// sprites: {"sprites": [{"name", "x", "y", "w", "h"}]} in pixels, top-left origin.
// A sprite may carry "border": [left, top, right, bottom], the nine-slice margins
// that keep their size when the sprite is stretched.
// Loaded once and cached; headless builds read the index and skip the pixels.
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
    // RGBA8 pixels (top row first); empty when not loaded (headless).
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Renderer's texture handle, 0 until uploaded.
    mutable unsigned textureId = 0;

    // Parses an index; false on malformed input (the atlas is left as it was).
    // Optional "width"/"height" give the image size when the pixels are not read.
    bool parseIndex(const std::string& json);
    // Reads the image file (any format SDL_image knows); false when it cannot.
    // Sprites that do not fit inside the image are dropped with a log line.
    bool loadPixels(const std::string& file);
    void setName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace bw
