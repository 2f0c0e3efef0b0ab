/*
 * A recursive-descent reader: Json::parse hands the text to a JsonReader, whose value() calls
 * itself for nested arrays and objects while one offset moves forward through the text. Any error
 * throws from fail() and unwinds the whole descent, and parse turns it into a message and an empty
 * result. Json::quote goes the other way for single strings.
 */
#include "mapgen/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bw::mapgen {

class JsonReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit JsonReader(std::string_view t) : t_(t) {}

    // The text must hold exactly one value; only white space may follow it.
    Json document() {
        Json v = value(0);
        space();
        if (p_ != t_.size()) fail("text after the value");
        return v;
    }

private:
    std::string_view t_;
    size_t p_ = 0;

    // Reports the offset as it stands at the throw, so a caller that has read ahead must step back
    // first, as num() does.
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + " at offset " + std::to_string(p_));
    }
    void space() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) ++p_;
    }
    // White space is skipped even when the character does not match, which is harmless between
    // tokens but would lose characters inside a string.
    bool take(char c) {
        space();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    // Does not look at what follows the word: in "nullx" the null is taken and the x then fails as
    // text after the value.
    bool word(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }

    Json value(int depth) {
        // Bounds the recursion so that deeply nested text cannot exhaust the stack. The outermost
        // value is depth 0; depth 64 still passes and 65 fails.
        if (depth > 64) fail("nesting too deep");
        space();
        if (p_ >= t_.size()) fail("unexpected end");
        Json v;
        char c = t_[p_];
        if (c == '{') {
            v.type_ = Json::Type::Object;
            ++p_;
            // The empty object is handled here because the loop demands a key after the brace and
            // after each comma, which also rejects a trailing comma.
            if (take('}')) return v;
            do {
                space();
                std::string key = str();
                expect(':');
                // Repeated keys are all kept; find() returns the first.
                v.members_.emplace_back(std::move(key), value(depth + 1));
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            v.type_ = Json::Type::Array;
            ++p_;
            if (take(']')) return v;
            do v.items_.push_back(value(depth + 1));
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.type_ = Json::Type::String;
            v.string_ = str();
        } else if (word("true") || word("false")) {
            v.type_ = Json::Type::Bool;
            // Tells the two words apart by the letters just read: "true" ends in "ue", "false" in
            // "se".
            v.bool_ = t_[p_ - 1] == 'e' && t_[p_ - 2] == 'u';
        } else if (word("null")) {
            v.type_ = Json::Type::Null;
        } else {
            // Whatever starts no other value is tried as a number, so a stray letter is reported
            // as "bad number".
            v.type_ = Json::Type::Number;
            v.number_ = num();
        }
        return v;
    }

    double num() {
        size_t start = p_;
        if (p_ < t_.size() && t_[p_] == '-') ++p_;
        // Collects every character a number may contain without checking their order; from_chars
        // must then use up the whole run, so "1-2" fails because it stops after the 1. "1e999"
        // fails as out of range.
        while (p_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[p_])) || t_[p_] == '.' || t_[p_] == 'e' ||
                                  t_[p_] == 'E' || t_[p_] == '+' || t_[p_] == '-'))
            ++p_;
        double d = 0;
        auto [ptr, ec] = std::from_chars(t_.data() + start, t_.data() + p_, d);
        if (p_ == start || ec != std::errc() || ptr != t_.data() + p_ || !std::isfinite(d)) {
            // Points the error at the start of the number, not its end.
            p_ = start;
            fail("bad number");
        }
        return d;
    }

    // Expects to stand on the opening quote and ends just past the closing one. Bytes from 0x80 up
    // are copied unchanged.
    std::string str() {
        if (p_ >= t_.size() || t_[p_] != '"') fail("expected a string");
        ++p_;
        std::string out;
        while (true) {
            if (p_ >= t_.size()) fail("unterminated string");
            char c = t_[p_++];
            if (c == '"') return out;
            // Without the cast, bytes from 0x80 up would be negative where char is signed and be
            // taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p_ >= t_.size()) fail("unterminated escape");
            char e = t_[p_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': utf8(out, hex4()); break;
                default: fail("bad escape");
            }
        }
    }

    unsigned hex4() {
        if (p_ + 4 > t_.size()) fail("short \\u escape");
        unsigned v = 0;
        auto [ptr, ec] = std::from_chars(t_.data() + p_, t_.data() + p_ + 4, v, 16);
        // from_chars stops at the first character that is no hex digit, so fewer than four digits
        // show up as a short end pointer.
        if (ec != std::errc() || ptr != t_.data() + p_ + 4) fail("bad \\u escape");
        p_ += 4;
        return v;
    }

    // Characters above FFFF come as two escapes: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200
    // = 0x1F600. The result is written as one to four UTF-8 bytes; E9, for example, becomes C3 A9.
    void utf8(std::string& out, unsigned cp) {
        if (cp >= 0xD800 && cp <= 0xDBFF && word("\\u")) {
            unsigned lo = hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        }
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
};

std::optional<Json> Json::parse(std::string_view text, std::string& error) {
    try {
        return JsonReader(text).document();
    } catch (const std::exception& e) {
        // The error text is written only on failure and left as it was on success.
        error = e.what();
        return std::nullopt;
    }
}

std::string Json::quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// A linear search. A value that is not an object has no members and gives null. The pointer leads
// into this Json and lasts only as long as it does.
const Json* Json::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace bw::mapgen
