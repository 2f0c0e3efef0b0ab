// A line or block of text, shaped with HarfBuzz and drawn from a font stack
// that covers Latin, Cyrillic, Vietnamese, Thai, Devanagari and CJK.
// Rich text: <color=#RRGGBB>...</color> (turned off for outside input).
// Fitting to the node's Rect: with `wrap` lines break at spaces (and between
// CJK or Thai characters, which have none) to stay inside the width; with
// overflow "shrink" the font gets smaller, down to minFontSize, until the
// text fits the whole Rect. The block sits in the Rect by `align` and
// `verticalAlign`.
//
// Template: {"type": "Text", "text": "", "fontSize": 32, "color": "#FFFFFF",
//   "align": "center", "verticalAlign": "middle", "richText": true, "bold": false,
//   "wrap": false, "overflow": "visible" | "wrap" | "shrink", "minFontSize": 10,
//   "outline": "#RRGGBB[AA]", "outlineWidth": 3, "shadow": "#RRGGBBAA", "shadowOffset": [2, -3]}
// The outline is a stroke round every glyph, outlineWidth layout units wide; the
// shadow is the outlined text again, in its colour, moved by shadowOffset (y up,
// as the canvas counts). Both draw outside the Rect and leave the layout alone.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace bw {

struct TextRun {
    std::string text;
    Color color;
};

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };
    enum class Overflow { Visible, Shrink };
    static void describe(Fields<Text>& f);
    Text() { raycastTarget = false; }  // labels let presses through unless asked

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    int fontSize = 32;
    Align align = Align::Center;
    bool richText = true;
    bool bold = false;
    bool wrap = false;
    Overflow overflow = Overflow::Visible;
    int minFontSize = 10;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    Color outlineColor{0, 0, 0, 0};  // alpha 0 = no outline
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};  // alpha 0 = no shadow
    Vec2 shadowOffset{0, 0};

    // The runs to draw: rich-text tags resolved against the base colour.
    std::vector<TextRun> runs() const;
    // Splits text into coloured runs; malformed tags are kept as plain text.
    // Tags nest; a tag's colour keeps the base colour's alpha share, so fades apply to every run.
    static std::vector<TextRun> parseRich(const std::string& text, Color base, bool rich);
    // Bumped whenever what is drawn changes, so the renderer can cache.
    unsigned version() const { return version_; }
    void setColor(Color c) override;

private:
    std::string text_;
    unsigned version_ = 0;
    Color versionedColor_{1, 1, 1, 1};  // the colour when version_ last moved (setAlpha edits color_ first)
};

}  // namespace bw
