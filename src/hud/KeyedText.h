// Language texts that carry a value: the key's text in the current language with
// its "[0]" replaced, so word order stays the translator's.
#pragma once
#include <string>

namespace bw {

class KeyedText {
public:
    // The text of `key` with its first "[0]" replaced by `value`; a text without "[0]"
    // is returned as it is.
    static std::string format(const std::string& key, const std::string& value);
};

}  // namespace bw
