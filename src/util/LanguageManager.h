// Every text the player reads, by key, in the current language.
#pragma once
#include <string>
#include <vector>

namespace bw {

class LanguageComponent;

class LanguageManager {
public:
    // "US", "CN", "ID", "VN", "RU", "PT", "ES", "TH", "HI", "TR".
    static const std::vector<std::string>& list_country();
    // The text of key in the current language; the key itself (logged) when empty or missing.
    static std::string getValueByKey(const std::string& key);
    static bool checkHasCountry(const std::string& country);
    // Re-fills every live LanguageComponent.
    static void refresh();
    // Live components, in creation order.
    static std::vector<LanguageComponent*>& list_Component();
};

}  // namespace bw
