/*
 * Fills a text component from its template and works out the world size of the quad that shows its
 * picture.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

namespace bw {

void TextMesh::describe(Fields<TextMesh>& f) {
    f.custom("text", [](TextMesh& t, const Json& j, BindContext&) {
        // A value of another type is refused and leaves text_ as it was.
        if (!j.is_string()) return false;
        t.text_ = j.get<std::string>();
        return true;
    });
    f.add("fontSize", &TextMesh::fontSize)
        .add("height", &TextMesh::height)
        .add("maxWidth", &TextMesh::maxWidth)
        .add("color", &TextMesh::color)
        .add("bold", &TextMesh::bold)
        .add("emission", &TextMesh::emission);
}

void TextMesh::quadSize(int w, int h, float& outWidth, float& outHeight) const {
    outWidth = outHeight = 0;
    if (w <= 0 || h <= 0 || height <= 0) return;
    // Each line of the text is `height` tall.
    outHeight = height * static_cast<float>(1 + std::count(text_.begin(), text_.end(), '\n'));
    // Two lines at height 0.1 with a 300 x 100 picture give 0.6 by 0.2; a maxWidth of 0.3 then
    // halves both.
    outWidth = outHeight * static_cast<float>(w) / static_cast<float>(h);
    if (maxWidth > 0 && outWidth > maxWidth) {
        float k = maxWidth / outWidth;
        outWidth *= k;
        outHeight *= k;
    }
}

}  // namespace bw
