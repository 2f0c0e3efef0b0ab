/*
 * Turns a JSON sprite index and an image into named rectangles, and keeps the decoding of the
 * pixels apart from the index. load and loadPicture build their atlas inside the resource cache,
 * and both use parseIndex, which puts in a complete new sprite map or changes nothing.
 * setPictureFile takes the size from the PNG header, and pixels() later decodes the file and holds
 * it to that size. load parses the index before it names the picture, so sprites outside the real
 * image can be dropped; loadPicture needs the size first, because it makes its index from it.
 */
#include "platform/assets/Atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "platform/assets/JsonValue.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// A border must leave a middle to stretch; anything else is a malformed index.
bool readBorder(const Json& j, Sprite& s) {
    auto b = j.find("border");
    if (b == j.end()) return true;
    if (!b->is_array() || b->size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        const Json& v = (*b)[static_cast<size_t>(i)];
        if (!v.is_number_integer() || v.get<int>() < 0) return false;
        s.border[i] = v.get<int>();
    }
    // The comparison is strict: with w = 10, margins of 4 and 5 leave one column to stretch, while
    // 5 and 5 leave none and are refused.
    return s.border[0] + s.border[2] < s.w && s.border[1] + s.border[3] < s.h;
}

// Name and rectangle are required, the border is optional. The right and bottom edges cannot be
// checked here, as the image size is not known yet; dropSpritesOutside does that.
bool readSprite(const Json& j, Sprite& s) {
    if (!j.is_object() || !readField(j, "name", s.name) || s.name.empty()) return false;
    if (!readField(j, "x", s.x) || !readField(j, "y", s.y) || !readField(j, "w", s.w) || !readField(j, "h", s.h))
        return false;
    return s.x >= 0 && s.y >= 0 && s.w > 0 && s.h > 0 && readBorder(j, s);
}

// Atlases and pictures stay for the process: the interface renderer keeps each
// one's uploaded texture by the atlas object, so a reloaded copy would upload again.
// Their pixels are decoded on first use, so only the index counts here.
size_t heldBytes(const Atlas& a) { return a.spriteCount() * sizeof(Sprite); }

// RGBA8 pixels of an image file, rows tight; false when it cannot be read.
bool decodeRgba(const std::string& file, std::vector<unsigned char>& out, int& w, int& h) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    // Whatever format the file had, the bytes come out in the order R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    // The surface may pad its rows, so pitch can exceed w * 4 and one big copy would shear the
    // picture. With w = 3 and a pitch of 16, row 2 is read from byte 32 and written at byte 24.
    for (int y = 0; y < h; ++y)
        std::copy_n(src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(w) * 4,
                    out.begin() + static_cast<long>(static_cast<size_t>(y) * static_cast<size_t>(w) * 4));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::load(const std::string& name) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::error("Atlas.load: no live engine for atlas " + name);
        return nullptr;
    }
    Resources& res = engine->resources();
    bool headless = engine->headless();
    const std::string resPath = "Atlas/" + name;
    // A failed load is cached too, so a missing atlas is reported once.
    return res.cached<Atlas>(
        "atlas:" + resPath,
        [&]() -> std::shared_ptr<Atlas> {
            auto text = res.readText(resPath, ".json");
            if (!text) return nullptr;  // Resources logged the missing file
            auto atlas = std::make_shared<Atlas>();
            atlas->setName(name);
            if (!atlas->parseIndex(*text)) {
                Log::error("Atlas.load: " + resPath + ".json is not a sprite index");
                return nullptr;
            }
            // An unreadable image costs only the picture: setPictureFile has then changed nothing,
            // and the atlas is still returned with its sprites and the size from the index.
            if (!headless && !atlas->setPictureFile(res.filePath(resPath, ".png")))
                Log::error("Atlas.load: cannot read the image of " + resPath);
            return atlas;
        },
        Resources::Keep::Always, heldBytes);
}

std::shared_ptr<const Sprite> Atlas::loadPicture(const std::string& resPath) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::error("Atlas.loadPicture: no live engine for picture " + resPath);
        return nullptr;
    }
    Resources& res = engine->resources();
    bool headless = engine->headless();
    auto atlas = res.cached<Atlas>(
        "picture:" + resPath,
        [&]() -> std::shared_ptr<Atlas> {
            const std::string file = res.filePath(resPath, ".png");
            auto a = std::make_shared<Atlas>();
            a->setName(resPath);
            int w = 0, h = 0;
            // The tests run left to right, so a path with ".." is refused before a file is opened.
            // Headless fills w and h here; otherwise the atlas takes the size and it is copied out
            // below.
            bool read = resPath.find("..") == std::string::npos && res.exists(resPath, ".png") &&
                        (headless ? pngSize(file, w, h) : a->setPictureFile(file));
            if (!read) {
                Log::error("Atlas.loadPicture: missing or unreadable picture " + resPath + ".png");
                return nullptr;
            }
            if (!headless) w = a->width(), h = a->height();
            // The single sprite goes through the same parser as a real index. "Images/a/b" is
            // named "b"; without a slash rfind gives npos, npos + 1 wraps to 0, and the whole path
            // is the name.
            Json index = {
                {"width", w},
                {"height", h},
                {"sprites",
                 Json::array(
                     {{{"name", resPath.substr(resPath.rfind('/') + 1)}, {"x", 0}, {"y", 0}, {"w", w}, {"h", h}}})}};
            if (!a->parseIndex(index.dump())) return nullptr;
            return a;
        },
        Resources::Keep::Always, heldBytes);
    return atlas ? atlas->getSprite(resPath.substr(resPath.rfind('/') + 1)) : nullptr;
}

bool Atlas::pngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[12] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 'I', 'H', 'D', 'R'};
    // The signature fills bytes 0 to 7 and the chunk type bytes 12 to 15; the chunk length between
    // them is not compared.
    if (!std::equal(sig, sig + 8, b) || !std::equal(sig + 8, sig + 12, b + 12)) return false;
    // PNG stores numbers with the high byte first: 0, 0, 1, 44 is 1 * 256 + 44 = 300.
    auto be = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
}

std::shared_ptr<const Sprite> Atlas::getSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    if (it == sprites_.end()) return nullptr;
    // The pointer handed out addresses the sprite but shares the count of the atlas. An atlas that
    // no shared_ptr owns gives the sprite's own pointer instead, and then the caller must keep the
    // atlas alive for as long as Sprite::atlas is used.
    if (auto self = weak_from_this().lock()) return std::shared_ptr<const Sprite>(self, it->second.get());
    return it->second;
}

std::vector<std::string> Atlas::spriteNames() const {
    std::vector<std::string> v;
    for (auto& [k, _] : sprites_) v.push_back(k);
    return v;
}

bool Atlas::parseIndex(const std::string& json) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto list = j.find("sprites");
    if (list == j.end() || !list->is_array()) return false;
    // Sprites gather here first, so a bad or repeated entry halfway through leaves sprites_ as it
    // was.
    std::map<std::string, std::shared_ptr<Sprite>> parsed;
    int extentW = 0, extentH = 0;
    for (const Json& e : *list) {
        auto s = std::make_shared<Sprite>();
        if (!readSprite(e, *s) || parsed.count(s->name)) return false;
        s->atlas = this;
        extentW = std::max(extentW, s->x + s->w);
        extentH = std::max(extentH, s->y + s->h);
        parsed[s->name] = std::move(s);
    }
    int w = extentW, h = extentH;
    readField(j, "width", w);
    readField(j, "height", h);
    sprites_ = std::move(parsed);
    // A stated size can enlarge the atlas but not cut off a sprite: with x = 10 and w = 30 the
    // extent is 40, so a "width" of 32 gives 40 and one of 64 gives 64.
    width_ = std::max(w, extentW);
    height_ = std::max(h, extentH);
    return true;
}

bool Atlas::loadPixels(const std::string& file) {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    if (!decodeRgba(file, px, w, h)) return false;
    pixels_ = std::move(px);
    width_ = w;
    height_ = h;
    // These pixels did not come by way of setPictureFile. With no file name left, releasePixels
    // keeps them and pixels() does not try to decode an older picture.
    pictureFile_.clear();
    unreadable_ = false;
    ++decodes_;
    dropSpritesOutside();
    return true;
}

bool Atlas::setPictureFile(const std::string& file) {
    int w = 0, h = 0;
    if (!pngSize(file, w, h)) return false;
    width_ = w;
    height_ = h;
    pictureFile_ = file;
    // Held pixels belong to the previous picture. Emptying them makes pixels() decode the new
    // file, which also gets a fresh try.
    pixels_.clear();
    unreadable_ = false;
    dropSpritesOutside();
    return true;
}

void Atlas::dropSpritesOutside() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        const Sprite& s = *it->second;
        // Touching the edge is allowed: in an image 64 wide, x = 56 with w = 8 stays and x = 57
        // goes. The log line must come before the erase, which may free the sprite that s refers
        // to.
        if (s.x + s.w > width_ || s.y + s.h > height_) {
            Log::error("Atlas.load: sprite " + s.name + " of " + name_ + " lies outside the image");
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

const std::vector<unsigned char>& Atlas::pixels() const {
    // The result refers to the member itself, so a later releasePixels empties what the caller is
    // looking at.
    if (!pixels_.empty() || pictureFile_.empty() || unreadable_) return pixels_;
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    // The header promised this size and the sprites were checked against it: a
    // file that now reads differently is treated as unreadable, not stretched.
    if (!decodeRgba(pictureFile_, px, w, h) || w != width_ || h != height_) {
        unreadable_ = true;
        Log::error("Atlas.pixels: cannot read the image of " + name_ + " (" + pictureFile_ + ")");
        return pixels_;
    }
    ++decodes_;
    pixels_ = std::move(px);
    return pixels_;
}

bool Atlas::hasPicture() const {
    if (width_ <= 0 || height_ <= 0) return false;
    // A file not yet decoded counts as a picture; if decoding then fails, unreadable_ turns the
    // answer to false.
    return !pixels_.empty() || (!pictureFile_.empty() && !unreadable_);
}

void Atlas::releasePixels() const {
    // Without a file to decode from, the copy is the only one.
    if (pictureFile_.empty()) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<unsigned char>().swap(pixels_);
}

}  // namespace bw
