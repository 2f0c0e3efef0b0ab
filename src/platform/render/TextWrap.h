// Line breaking for text that must fit a width. Lines break after spaces,
// after a hyphen inside a word, and between CJK or Thai characters (scripts
// written without spaces), but never before closing punctuation, after an
// opening bracket or a Thai leading vowel, or inside a character cluster (a
// letter with its combining marks). A word wider than the whole width is cut
// between clusters. Spaces at a break are dropped.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace bw {

class TextWrap {
public:
    // Width of one line of runs, in the caller's unit.
    using Measure = std::function<int(const std::vector<TextRun>&)>;

    // Breaks one line (no '\n') into lines no wider than maxWidth; each has at
    // least one cluster, so a cluster wider than maxWidth stands alone.
    static std::vector<std::vector<TextRun>> wrapLine(const std::vector<TextRun>& line, int maxWidth,
                                                      const Measure& measure);
    // Whether a line may break between code points i - 1 and i of `cps`.
    static bool canBreakBefore(const std::u32string& cps, size_t i);
    // Whether code point i starts a new cluster (it is no mark joined to the one before).
    static bool startsCluster(const std::u32string& cps, size_t i);
};

}  // namespace bw
