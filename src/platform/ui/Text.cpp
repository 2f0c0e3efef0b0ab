/*
 * Turns a string with colour tags into runs of one colour each, and reads the component's template
 * fields. parseRich works in three passes: tokenize cuts the string, matchTags marks the tags that
 * have a partner, and a last walk keeps a stack of colours and emits the text. The pairing must
 * come before the walk, which shows unmarked tags as ordinary characters. setText and setColor
 * advance version_ only on a real change, so a cache keyed on it stays valid otherwise.
 */
#include "platform/ui/Text.h"

#include <cstring>

namespace bw {
namespace {

constexpr const char* kOpen = "<color=";
constexpr const char* kClose = "</color>";

// A tag keeps its source characters because it is known to be a real tag only once matchTags has
// set `matched`.
struct Token {
    enum Kind { Plain, Open, Close } kind = Plain;
    std::string text;  // the source characters (kept for tags shown as text)
    Color color;       // of an Open tag
    bool matched = false;
};

// Cuts the text into plain pieces and well-formed colour tags.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    auto plain = [&](const std::string& t) {
        if (t.empty()) return;
        // Neighbouring plain pieces are joined, so "a < b", which is cut at the bracket, still
        // ends up as one token.
        if (!out.empty() && out.back().kind == Token::Plain)
            out.back().text += t;
        else
            out.push_back({Token::Plain, t, {}, false});
    };
    size_t i = 0, openLen = std::strlen(kOpen), closeLen = std::strlen(kClose);
    while (i < s.size()) {
        size_t lt = s.find('<', i);
        if (lt == std::string::npos) {
            plain(s.substr(i));
            break;
        }
        plain(s.substr(i, lt - i));
        // compare stops at the end of the string, so a cut-off tag such as "</col" is simply
        // unequal and falls through to plain text.
        if (s.compare(lt, closeLen, kClose) == 0) {
            out.push_back({Token::Close, kClose, {}, false});
            i = lt + closeLen;
            continue;
        }
        if (s.compare(lt, openLen, kOpen) == 0) {
            size_t gt = s.find('>', lt);
            Color c;
            if (gt != std::string::npos) {
                std::string value = s.substr(lt + openLen, gt - lt - openLen);
                // With no closing bracket or an unreadable colour, nothing is consumed here and
                // the bracket is treated as text below.
                if (Color::parseHex(value.c_str(), c)) {
                    out.push_back({Token::Open, s.substr(lt, gt - lt + 1), c, false});
                    i = gt + 1;
                    continue;
                }
            }
        }
        // Only the bracket itself is taken, so a tag right behind it is still found: in
        // "<<color=#FF0000>" the first bracket is text and the rest is a tag.
        plain("<");
        i = lt + 1;
    }
    return out;
}

// Pairs opening and closing tags; what stays unpaired is shown as written.
void matchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            // A closing tag pairs with the innermost open one. In open, open, close, the second
            // and third are matched and the first is shown as written; a close with nothing open
            // also stays unmatched.
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

void Text::describe(Fields<Text>& f) {
    f.custom("text", [](Text& t, const Json& j, BindContext&) {
        std::string s;
        if (!fromJson(j, s)) return false;
        t.setText(s);
        return true;
    });
    f.add("fontSize", &Text::fontSize);
    f.custom("color", [](Text& t, const Json& j, BindContext&) {
        Color c;
        // The colour is read into a local first, so a failed read leaves the current colour and
        // version alone.
        if (!fromJson(j, c)) return false;
        t.setColor(c);
        return true;
    });
    f.custom("align", [](Text& t, const Json& j, BindContext&) {
        if (!j.is_string()) return false;
        std::string a = j.get<std::string>();
        if (a == "left")
            t.align = Align::Left;
        else if (a == "center")
            t.align = Align::Center;
        else if (a == "right")
            t.align = Align::Right;
        else
            return false;
        return true;
    });
    f.add("richText", &Text::richText).add("bold", &Text::bold).add("wrap", &Text::wrap);
    f.add("minFontSize", &Text::minFontSize);
    // An outline colour alone gets a stroke of 2 units, the usual width of the interface's outlines.
    f.custom("outline", [](Text& t, const Json& j, BindContext&) {
        if (!fromJson(j, t.outlineColor)) return false;
        // A positive width read earlier is kept, and one read later replaces the 2, so the two
        // fields may come in either order.
        if (t.outlineWidth <= 0) t.outlineWidth = 2;
        return true;
    });
    f.add("outlineWidth", &Text::outlineWidth).add("shadowOffset", &Text::shadowOffset);
    // A shadow colour alone falls 3 units below the text.
    f.custom("shadow", [](Text& t, const Json& j, BindContext&) {
        if (!fromJson(j, t.shadowColor)) return false;
        // An offset of exactly (0, 0) counts as not set.
        if (t.shadowOffset.x == 0 && t.shadowOffset.y == 0) t.shadowOffset = {0, -3};
        return true;
    });
    // "wrap" as an overflow is the same as the wrap flag: kept for templates that say it there.
    f.custom("overflow", [](Text& t, const Json& j, BindContext&) {
        if (!j.is_string()) return false;
        std::string o = j.get<std::string>();
        // "wrap" sets only the flag and leaves `overflow` as it was, so wrapping and shrinking can
        // be combined.
        if (o == "visible")
            t.overflow = Overflow::Visible;
        else if (o == "shrink")
            t.overflow = Overflow::Shrink;
        else if (o == "wrap")
            t.wrap = true;
        else
            return false;
        return true;
    });
    f.custom("verticalAlign", [](Text& t, const Json& j, BindContext&) {
        if (!j.is_string()) return false;
        std::string a = j.get<std::string>();
        if (a == "top")
            t.verticalAlign = VerticalAlign::Top;
        else if (a == "middle")
            t.verticalAlign = VerticalAlign::Middle;
        else if (a == "bottom")
            t.verticalAlign = VerticalAlign::Bottom;
        else
            return false;
        return true;
    });
    f.custom("raycastTarget", [](Text& t, const Json& j, BindContext&) { return fromJson(j, t.raycastTarget); });
}

void Text::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    ++version_;
}

void Text::setColor(Color c) {
    color_ = c;
    // The comparison is with the colour of the last version, not with color_, which may already
    // hold the new value. If color_ was faded from alpha 1 to 0.5 before this call,
    // versionedColor_ still has 1 and the version moves.
    if (c == versionedColor_) return;
    versionedColor_ = c;
    ++version_;
}

std::vector<TextRun> Text::runs() const { return parseRich(text_, color_, richText); }

std::vector<TextRun> Text::parseRich(const std::string& text, Color base, bool rich) {
    // Without rich text, tags are ordinary characters: the whole string is one run, and an empty
    // string gives none.
    if (!rich) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, base}};
    std::vector<Token> tokens = tokenize(text);
    matchTags(tokens);
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: each pop belongs to a matched closing tag whose opening
    // tag was pushed before, so back() is valid throughout.
    std::vector<Color> stack{base};
    auto emit = [&](const std::string& s) {
        if (s.empty()) return;
        // Text in an unchanged colour extends the last run, so an unpaired tag or a tag repeating
        // the current colour does not split it.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += s;
        else
            runs.push_back({s, stack.back()});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Plain || !t.matched) {
            emit(t.text);
        } else if (t.kind == Token::Open) {
            Color c = t.color;
            // Alpha is scaled by the base, not by the enclosing tag: an opaque tag on a base of
            // 0.5 gets 0.5, and nesting does not fade it further.
            c.a *= base.a;
            stack.push_back(c);
        } else {
            stack.pop_back();
        }
    }
    return runs;
}

}  // namespace bw
