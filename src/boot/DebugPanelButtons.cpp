// DebugPanelScript: the buttons that change the profile, the screen or the services.
#include <filesystem>
#include <string>

#include "boot/DebugPanelScript.h"
#include "frame/GlobalComponent.h"
#include "frame/ToastScript.h"
#include "home/MainLayerScript.h"
#include "net/DownScript.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "services/ABTestUtil.h"
#include "services/AdManager.h"
#include "services/PlatformUtil.h"
#include "util/LanguageManager.h"

namespace fs = std::filesystem;

namespace bw {

void DebugPanelScript::onClickAddGold() {
    GameData::changeGold(kGrant, "gm");
    ToastScript::show(LanguageManager::getValueByKey("debug_gold_added"));
}

void DebugPanelScript::onClickAddDiamond() {
    GameData::changeDiamond(kGrant, "gm");
    ToastScript::show(LanguageManager::getValueByKey("debug_diamond_added"));
}

// Empties a folder but leaves the folder itself in place. The result counts direct entries, so a
// subfolder holding ten files adds one. An empty path, a missing folder or a path to a plain file
// gives 0.
int DebugPanelScript::clearFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Each entry has its own error code, so one that cannot be removed is logged and left out
        // of the count while the loop goes on to the next.
        std::error_code one;
        fs::remove_all(entry.path(), one);
        if (one)
            Log::error("DebugPanelScript.clearFolder: " + entry.path().filename().string() + ": " + one.message());
        else
            ++removed;
    }
    return removed;
}

void DebugPanelScript::onClickClearData() {
    LocalDataScript::clearAllData();
    // The download folder as the downloader keeps it; before the downloader has
    // prepared it, the same folder under the data folder.
    DownScript* down = DownScript::s_instance();
    std::string folder = down && !down->savePath.empty() ? down->savePath : std::string();
    // With neither a prepared downloader nor a data folder the path stays empty, and clearFolder
    // then answers 0 without touching the disk.
    if (folder.empty())
        if (Engine* e = Engine::currentOrNull(); e && !e->dataDir().empty()) folder = e->dataDir() + "/download/";
    int removed = clearFolder(folder);
    Log::info("DebugPanelScript.onClickClearData: the store is empty, " + std::to_string(removed) +
              " downloads removed");
    ToastScript::show(LanguageManager::getValueByKey("debug_clear_restart"));
}

void DebugPanelScript::onClickUnlockSongs() {
    // The rows are taken by reference, so the flag changes in the list itself, and each row is
    // then handed back to GameData as a changed one.
    for (LocalSongData& d : GameData::songDataList()) {
        d.isUnlock = 1;
        GameData::changeLocalSongData(d);
    }
    // The song list may be on screen with its old locks, so it is rebuilt after the rows have
    // changed; away from the home screen there is nothing to redraw.
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->showSongList(0);
        home->setRecommendSong();
    }
    ToastScript::show(LanguageManager::getValueByKey("debug_songs_unlocked"));
}

void DebugPanelScript::onClickUnlockCars() {
    for (LocalCarData& d : GameData::carDataList()) {
        d.isUnlock = 1;
        GameData::changeLocalCarData(d);
    }
    ToastScript::show(LanguageManager::getValueByKey("debug_cars_unlocked"));
}

void DebugPanelScript::onClickAddExp() {
    // Adds to the stored total rather than to a figure held by the pass screen, so the button also
    // works while that screen is closed. The store is written before the refreshes below, which
    // would otherwise run ahead of the new total.
    LocalDataScript::setLocalData<int32_t>("exp", PassTicketLayer::getStoredExp() + kGrantExp);
    if (PassTicketLayer* pass = PassTicketLayer::s_instance()) {
        pass->showLevelInfo();
        pass->refreshItem("1_31");
    }
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->checkRedPoint();
}

void DebugPanelScript::onClickAdTest() { AdManager::showTest(); }

void DebugPanelScript::onClickDevice() { ToastScript::show(PlatformUtil::getInstance().getDeviceModel()); }

void DebugPanelScript::onClickABValue() { ToastScript::show(ABTestUtil::testValue()); }

void DebugPanelScript::onClickResolution() {
    ToastScript::show(std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
}

// Scales from the default resolution and not from the current one, so repeated presses do not
// compound: with a default width of 1125, a scale of 0.5 gives 562 however often it is pressed.
// The cast drops the fraction of 562.5. Without the global component or an engine the screen keeps
// its size.
void DebugPanelScript::onClickResolutionScale(float scale) {
    GlobalComponent* global = GlobalComponent::s_instance();
    Engine* e = Engine::currentOrNull();
    if (!global || !e) return;
    ScreenState& screen = e->screen();
    screen.width = static_cast<int>(static_cast<float>(global->defaultResolution.width) * scale);
    screen.height = static_cast<int>(static_cast<float>(global->defaultResolution.height) * scale);
    Log::info("DebugPanelScript: resolution " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
              ", full screen");
}

}  // namespace bw
