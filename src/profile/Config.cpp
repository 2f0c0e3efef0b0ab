/*
 * Builds one ConfigData lazily and uses its disableDevice list to decide about adverts. The first
 * getConfigData call sets isDebug from the engine settings, then runs doLogic, which either raises
 * the isDisableDevice flag or goes on to AdManager::init, never both. Both results live in
 * ConfigState, so later calls return the same object without repeating the check.
 */
#include "profile/Config.h"

#include <cstdint>
#include <memory>

#include "frame/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/PlatformUtil.h"
#include "util/CommonUtil.h"

namespace bw {
namespace {

// Low-memory tablets run adverts badly enough to be barred outright.
constexpr int64_t kTabletRamLimit = 1499999999LL;

struct ConfigState {
    std::unique_ptr<ConfigData> configData;
    bool isDisableDevice = false;
};

ConfigState& state() { return gameState<ConfigState>(); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only A to Z, independent of the locale; other bytes must match exactly.
bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

void doLogic(ConfigState& s) {
    Log::info("Config.doLogic");
    PlatformUtil& bridge = PlatformUtil::getInstance();
    std::string model = bridge.getDeviceModel();
    int64_t ram = bridge.getTotalRam();
    Log::info("Config.doLogic: device model " + model);
    // The limit itself counts as low memory; any other device goes on to the model list.
    if (ram <= kTabletRamLimit && CommonUtil::isTablet()) {
        Log::info("Config.doLogic: a tablet with little memory, adverts are off");
        s.isDisableDevice = true;
        return;
    }
    if (Config::isListedModel(s.configData->disableDevice, model)) {
        Log::info("Config.doLogic: the model " + model + " is barred from adverts");
        s.isDisableDevice = true;
        return;
    }
    AdManager::init();
}

}  // namespace

bool Config::isListedModel(const std::string& list, const std::string& model) {
    size_t start = 0;
    // For "a;b" start runs 0, 2, 4 and stops past size 3; an empty list yields one empty entry,
    // which is skipped.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        if (!entry.empty() && equalsIgnoreCase(entry, model)) return true;
        start = end + 1;
    }
    return false;
}

ConfigData& Config::getConfigData() {
    ConfigState& s = state();
    if (!s.configData) {
        // Must be set before doLogic, which reads disableDevice from it; if the check throws, the
        // object is still returned.
        s.configData = std::make_unique<ConfigData>();
        s.configData->isDebug = Engine::current().settings().getBool("is_debug");
        try {
            doLogic(s);
        } catch (const std::exception& e) {
            Log::error(std::string("Config.doLogic: ") + e.what());
        }
    }
    return *s.configData;
}

bool Config::isDisableDevice() { return state().isDisableDevice; }

}  // namespace bw
