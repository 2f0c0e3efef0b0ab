// A saved frame read back for pixel checks, and colour comparisons.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace bw::test {

struct Pixel {
    int r, g, b;
};

class Screenshot {
public:
    // Whatever format the file has, the pixels end up as R, G, B, A bytes, the order at() relies
    // on. A failed load or conversion leaves null, so ok() must be checked before the size or a
    // pixel is read.
    explicit Screenshot(const std::string& file) : surface_(IMG_Load(file.c_str())) {
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    ~Screenshot() { SDL_FreeSurface(surface_); }
    // The object owns its surface; a copy would free it a second time.
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // (x, y) from the top-left, as the image is stored.
    Pixel at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width x 4. Nothing checks the range,
        // so x and y must lie inside the picture.
        auto* p = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_;
};

// The tolerance applies to each channel by itself and includes its limit.
inline bool near(Pixel p, Pixel want, int tolerance = 40) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

inline std::string show(Pixel p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

}  // namespace bw::test
