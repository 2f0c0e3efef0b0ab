#include "platform/render/TextWrap.h"

#include "platform/render/Utf8.h"

namespace bw {
namespace {

bool in(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool isCombining(char32_t cp) {
    return in(cp, 0x0300, 0x036F) || in(cp, 0x0483, 0x0489) || cp == 0x0E31 || in(cp, 0x0E34, 0x0E3A) ||
           in(cp, 0x0E47, 0x0E4E) || in(cp, 0x0900, 0x0903) || in(cp, 0x093A, 0x093C) || in(cp, 0x093E, 0x094F) ||
           in(cp, 0x0951, 0x0957) || in(cp, 0x0962, 0x0963) || in(cp, 0x1AB0, 0x1AFF) || in(cp, 0x1DC0, 0x1DFF) ||
           in(cp, 0x200C, 0x200D) || in(cp, 0x20D0, 0x20FF) || in(cp, 0xFE00, 0xFE0F) || in(cp, 0xFE20, 0xFE2F);
}

bool isCjk(char32_t cp) {
    return in(cp, 0x2E80, 0x2FFF) || in(cp, 0x3000, 0x30FF) || in(cp, 0x3400, 0x4DBF) || in(cp, 0x4E00, 0x9FFF) ||
           in(cp, 0xAC00, 0xD7AF) || in(cp, 0xF900, 0xFAFF) || in(cp, 0xFF00, 0xFFEF) || cp >= 0x20000;
}

bool isThai(char32_t cp) { return in(cp, 0x0E00, 0x0E7F); }

// Marks that close a phrase, and Thai vowels written after their consonant: never first on a line.
bool noBreakBefore(char32_t cp) {
    static const char32_t kList[] = {'!',    '?',    ',',    '.',    ';',    ':',    ')',    ']',    '}',
                                     '%',    0x2026, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,
                                     0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0x30FC, 0x0E30,
                                     0x0E32, 0x0E33, 0x0E45, 0x0E46, 0x0964, 0x0965};
    for (char32_t c : kList)
        if (c == cp) return true;
    return false;
}

// Opening brackets, and Thai vowels written before their consonant: never last on a line.
bool noBreakAfter(char32_t cp) {
    static const char32_t kList[] = {'(', '[', '{', 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0xFF08, 0xA1, 0xBF};
    for (char32_t c : kList)
        if (c == cp) return true;
    return in(cp, 0x0E40, 0x0E44);
}

// The code points of a line with the run each came from.
struct Flat {
    std::u32string cps;
    std::vector<size_t> run;
};

Flat flatten(const std::vector<TextRun>& line) {
    Flat f;
    for (size_t r = 0; r < line.size(); ++r)
        for (char32_t cp : Utf8::decode(line[r].text)) {
            f.cps.push_back(cp);
            f.run.push_back(r);
        }
    return f;
}

// Code points [a, b) as runs, spaces at the end left out.
std::vector<TextRun> slice(const Flat& f, const std::vector<TextRun>& line, size_t a, size_t b) {
    while (b > a && isSpace(f.cps[b - 1])) --b;
    std::vector<TextRun> out;
    for (size_t i = a; i < b; ++i) {
        if (out.empty() || f.run[i] != f.run[i - 1]) out.push_back({{}, line[f.run[i]].color});
        Utf8::append(out.back().text, f.cps[i]);
    }
    return out;
}

}  // namespace

bool TextWrap::startsCluster(const std::u32string& cps, size_t i) {
    if (i == 0 || i >= cps.size()) return true;
    return !isCombining(cps[i]) && cps[i - 1] != 0x094D && cps[i - 1] != 0x200D;
}

bool TextWrap::canBreakBefore(const std::u32string& cps, size_t i) {
    if (i == 0 || i >= cps.size()) return false;
    char32_t a = cps[i - 1], b = cps[i];
    if (isSpace(b)) return false;  // a break comes after the whole run of spaces
    if (isSpace(a)) return true;
    if (!startsCluster(cps, i) || noBreakBefore(b) || noBreakAfter(a)) return false;
    if ((a == '-' || a == 0x2010) && i >= 2 && !isSpace(cps[i - 2])) return true;
    if (isCjk(a) || isCjk(b)) return true;
    return isThai(a) && isThai(b);
}

std::vector<std::vector<TextRun>> TextWrap::wrapLine(const std::vector<TextRun>& line, int maxWidth,
                                                     const Measure& measure) {
    Flat f = flatten(line);
    const size_t n = f.cps.size();
    std::vector<std::vector<TextRun>> out;
    size_t start = 0;
    while (start < n) {
        if (!out.empty())
            while (start < n && isSpace(f.cps[start])) ++start;  // a wrapped line starts at its word
        if (start >= n) break;
        if (measure(slice(f, line, start, n)) <= maxWidth) {
            out.push_back(slice(f, line, start, n));
            break;
        }
        // The longest run of whole words that fits (widths only grow with the prefix).
        size_t best = start;
        for (size_t b = start + 1; b < n; ++b) {
            if (!canBreakBefore(f.cps, b)) continue;
            if (measure(slice(f, line, start, b)) > maxWidth) break;
            best = b;
        }
        if (best == start) {
            // Not even the first word fits: cut it between clusters, at least one per line.
            size_t b = start + 1;
            while (b < n && !startsCluster(f.cps, b)) ++b;
            best = b;
            for (++b; b <= n; ++b) {
                if (b < n && !startsCluster(f.cps, b)) continue;
                if (measure(slice(f, line, start, b)) > maxWidth) break;
                best = b;
            }
        }
        out.push_back(slice(f, line, start, best));
        start = best;
    }
    if (out.empty()) out.emplace_back();
    return out;
}

}  // namespace bw
