#include "profile/GameSettings.h"

#include "platform/core/Engine.h"
#include "profile/Config.h"

namespace bw {

const Settings::Table& GameSettings::defaults() {
    // Secrets default to empty: the shipped config file or the environment supplies them.
    static const Settings::Table d = {
        {"audio_host", "127.0.0.1:8443"},
        {"file_host", "127.0.0.1:8443"},
        {"cdn_signing_key", ""},
        {"cdn_expiry_stamp", ""},
        // Read by the song downloader: a larger song file is refused.
        {"download_max_mb", "64"},
        // No leaderboard unless a deployment names its server: the pass hides its button.
        {"rank_url_live", "http://127.0.0.1:9997/"},
        {"rank_url_test", "http://127.0.0.1:9997/"},
        {"rank_access_key", ""},
        {"ad_sdk_key", ""},
        {"ad_unit_rewarded", ""},
        {"ad_unit_interstitial", ""},
        {"ad_unit_banner", ""},
        {"attribution_tokens", ""},
        {"attribution_app_token", ""},
        {"attribution_environment", "sandbox"},
        {"attribution_ad_source", "ad_mediation"},
        {"privacy_url", "https://beatway.example/privacy"},
        {"terms_url", "https://beatway.example/terms"},
        {"app_id", "com.beatway.game"},
        {"is_debug", "0"},
    };
    return d;
}

void GameSettings::addTo(Settings& settings) { settings.addDefaults(defaults()); }

std::string GameSettings::rankUrl() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return "";
    return engine->settings().get(Config::getConfigData().isDebug ? "rank_url_test" : "rank_url_live");
}

}  // namespace bw
