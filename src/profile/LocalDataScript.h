// Typed front end over the engine's persistent key-value store. Every screen
// that keeps a flag or counter of its own goes through here with its own key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace bw {

class LocalDataScript {
public:
    static inline const std::string LogKey = "UserDataScript.";

    // The stored value of `key` in T's slot (32-bit int, float or string), or
    // `defaultValue` when absent or of another kind; other T log an error and read T{}.
    template <class T>
    static T getLocalData(const std::string& key, const T& defaultValue) {
        KeyValueStore& store = Engine::current().store();
        if (!store.isSaving()) tellNotSaving();
        if constexpr (std::is_same_v<T, int32_t>)
            return store.getInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return store.getFloat(key, defaultValue);
        else if constexpr (std::is_same_v<T, std::string>)
            return store.getString(key, defaultValue);
        else {
            logUnsupported(typeid(T).name());
            return T{};
        }
    }

    // Writes `value` into T's slot; other T log an error and write nothing.
    template <class T>
    static void setLocalData(const std::string& key, const T& value) {
        KeyValueStore& store = Engine::current().store();
        if constexpr (std::is_same_v<T, int32_t>)
            store.setInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            store.setFloat(key, value);
        else if constexpr (std::is_same_v<T, std::string>)
            store.setString(key, value);
        else
            logUnsupported(typeid(T).name());
        // A write is where a full disk first shows.
        if (!store.isSaving()) tellNotSaving();
    }

    // The kind of value stored under `key`; none when it is absent.
    static std::optional<KeyValueStore::Kind> kindOf(const std::string& key) {
        return Engine::current().store().kindOf(key);
    }

    // Adds `value` to the stored integer (0 when absent), saturating at the int32 range.
    static void addLocalData(const std::string& key, int32_t value);
    // Deletes every key of the store.
    static void clearAllData();

    // Language key of the toast that tells the player, once a game, that the store
    // cannot be written and this session's progress will not be kept.
    static inline const std::string kNotSavingKey = "progress_not_saved";

private:
    static void logUnsupported(const char* mangledTypeName);
    // The toast of kNotSavingKey, once a game, as soon as there is a screen to show it on.
    static void tellNotSaving();
};

}  // namespace bw
