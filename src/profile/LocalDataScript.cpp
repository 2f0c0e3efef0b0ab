/*
 * Integer counters that saturate, the one-time toast for a store that cannot be written, and the
 * log line for an unsupported type. The header's templates call the last two.
 */
#include "profile/LocalDataScript.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>

#include "frame/Game.h"
#include "frame/ToastScript.h"
#include "platform/core/Log.h"
#include "util/LanguageManager.h"

namespace bw {

void LocalDataScript::addLocalData(const std::string& key, int32_t value) {
    // Summed in 64 bits because int32 overflow is undefined: 2147483647 plus 1 is held as
    // 2147483648, then stored as 2147483647.
    int64_t sum = static_cast<int64_t>(getLocalData<int32_t>(key, 0)) + value;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
    setLocalData<int32_t>(key, static_cast<int32_t>(sum));
}

void LocalDataScript::clearAllData() { Engine::current().store().deleteAll(); }

namespace {
struct NotSavingNotice {
    bool told = false;
};
}  // namespace

// Called on every read or write while the store is not saving; told stays false until a canvas
// exists, so an early call does not use up the notice.
void LocalDataScript::tellNotSaving() {
    if (!Game::currentOrNull()) return;
    auto& notice = gameState<NotSavingNotice>();
    // Before the canvases exist nobody would see it; a later read or write tells.
    if (notice.told || !ToastScript::s_canvas()) return;
    // Set first: the language table itself reads the store.
    notice.told = true;
    Log::warn("LocalDataScript: the store cannot be written; the player is told progress will not be saved");
    ToastScript::show(LanguageManager::getValueByKey(kNotSavingKey));
}

void LocalDataScript::logUnsupported(const char* mangledTypeName) {
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates with malloc, hence the free below; on failure
    // the raw name is logged.
    char* readable = abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangledTypeName;
    std::free(readable);
    Log::error(LogKey + name + " is not a type the store keeps");
}

}  // namespace bw
