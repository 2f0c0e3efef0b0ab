// Base of every drawn interface element: a colour (with alpha) and whether it
// catches the pointer.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) {
        color_.a = a;
        setColor(color_);
    }
    // Whether the element takes part in pointer hit tests (and so blocks what is under it).
    bool raycastTarget = true;

protected:
    Color color_{1, 1, 1, 1};
};

}  // namespace bw
