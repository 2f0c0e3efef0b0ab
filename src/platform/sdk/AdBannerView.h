// The desktop stand-in's banner: a house strip for the game at the bottom centre,
// on a canvas above the game's.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class GameObject;
class Image;

class AdBannerView {
public:
    ~AdBannerView();
    // Builds the strip (hidden) once; later calls keep it. `iconSprite` ("atlas/sprite")
    // is the game's icon; without it the strip shows a plain mark in the game's colours.
    void create(bool atBottom, const std::string& iconSprite = {});
    void setBackground(Color c);
    // Adaptive banners take the height the screen's width suggests.
    void setAdaptive(bool on);
    void setVisible(bool on);
    bool visible() const;
    GameObject* root() const { return root_.get(); }

private:
    void layout();

    Ref<GameObject> root_;
    Ref<GameObject> strip_;
    Ref<Image> background_;
    bool atBottom_ = true;
    bool adaptive_ = false;
};

}  // namespace bw
