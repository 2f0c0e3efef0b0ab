/*
 * Fills a language text by one plain search and replace, so a "[0]" inside the value itself is not
 * expanded again.
 */
#include "hud/KeyedText.h"

#include "util/LanguageManager.h"

namespace bw {

std::string KeyedText::format(const std::string& key, const std::string& value) {
    std::string text = LanguageManager::getValueByKey(key);
    static const std::string kSlot = "[0]";
    if (size_t at = text.find(kSlot); at != std::string::npos) text.replace(at, kSlot.size(), value);
    return text;
}

}  // namespace bw
