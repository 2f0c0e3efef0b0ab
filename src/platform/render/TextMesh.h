// A text standing in the 3D world (a licence plate, a sign): drawn with the
// interface's font stack into a picture and shown on a quad at the node,
// facing -z like the "quad" primitive, so it reads from a camera looking
// along +z. The quad is `height` world units tall and as wide as the text
// needs, shrunk evenly to stay within `maxWidth` (0 = no limit). Plain text:
// no rich-text tags, since plates show what the player typed.
//
// Template: {"type": "TextMesh", "text": "", "fontSize": 48, "height": 0.1,
//   "maxWidth": 0, "color": "#FFFFFF", "bold": false, "emission": 0}
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class TextMesh : public Component {
public:
    static void describe(Fields<TextMesh>& f);

    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }

    int fontSize = 48;    // pixels the text is drawn at; sharpness, not size in the world
    float height = 0.1f;  // world units of one line
    float maxWidth = 0;   // world units; 0 = as wide as the text
    Color color{1, 1, 1, 1};
    bool bold = false;
    float emission = 0;  // 0..1: the share of the colour shown unlit

    // The quad's world size for a picture of w x h pixels: one line `height` tall, kept within maxWidth.
    void quadSize(int w, int h, float& outWidth, float& outHeight) const;

private:
    std::string text_;
};

}  // namespace bw
