/*
 * Looks up texts in LanguageEntity by key and the language GameData holds, and keeps the list of
 * components that refresh updates.
 */
#include "util/LanguageManager.h"

#include <algorithm>

#include "config/LanguageEntity.h"
#include "frame/Game.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "util/LanguageComponent.h"

namespace bw {
namespace {

struct LanguageComponents {
    std::vector<LanguageComponent*> list;
};

}  // namespace

const std::vector<std::string>& LanguageManager::list_country() {
    static const std::vector<std::string> kCodes = {"US", "CN", "ID", "VN", "RU", "PT", "ES", "TH", "HI", "TR"};
    return kCodes;
}

std::string LanguageManager::getValueByKey(const std::string& key) {
    std::string language = GameData::getLanguage();
    std::string text = LanguageEntity::getInstance().getDataById(key, language);
    if (text.empty()) {
        Log::error("LanguageManager.getValueByKey: no text for key=" + key + " language=" + language);
        // Returning the key keeps the gap visible on screen instead of leaving a blank.
        return key;
    }
    return text;
}

// The match is exact and case-sensitive: "US" is found, "us" is not.
bool LanguageManager::checkHasCountry(const std::string& country) {
    const auto& codes = list_country();
    return std::find(codes.begin(), codes.end(), country) != codes.end();
}

void LanguageManager::refresh() {
    // A refresh may create or destroy texts; walk a copy and skip what left the list.
    std::vector<LanguageComponent*> snapshot = list_Component();
    // The search compares pointers only, so a component destroyed by an earlier refresh is never
    // dereferenced. Components added meanwhile are not visited here; they fill themselves in
    // start.
    for (LanguageComponent* c : snapshot) {
        auto& live = list_Component();
        if (std::find(live.begin(), live.end(), c) != live.end()) c->refresh();
    }
}

// Returned by reference because LanguageComponent adds and removes itself directly.
std::vector<LanguageComponent*>& LanguageManager::list_Component() { return gameState<LanguageComponents>().list; }

}  // namespace bw
