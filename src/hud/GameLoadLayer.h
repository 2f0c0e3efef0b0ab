// The song loading screen: makes sure the song's beat map and audio are on the
// device (downloading what is missing, each with a 30 s time-out), shows the
// song with a tip and, for new players, a guide picture, preloads the run's
// templates behind a progress bar, then creates the level and removes itself
// and the home screen. Every download failure, a time-out and a beat map that
// cannot be kept send the player home with a toast.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "config/SongListEntity.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {

class GameLoadLayer : public Component {
public:
    static void describe(Fields<GameLoadLayer>& f);
    static GameLoadLayer* s_instance();

    Ref<Image> img_icon;
    Ref<Text> text_name;
    Ref<Text> text_singer;
    Ref<Text> text_tips;
    Ref<Text> text_progress;
    Ref<Rect> img_progress;
    Ref<Image> img_guide;

    int songID = 0;
    int is_replay = 0;
    SongListData songListData;
    int sceneId = 1;
    float targetLoadAssetsProgress = 0;
    float curLoadAssetsProgress = 0;
    bool isLoadAssets = false;
    int64_t enterTime = 0;
    bool isHavePlane = false;
    bool isCallDownCallback = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // Starts the checks and downloads.
    void init(int _songID, int _is_replay);
    // The audio download's progress, 0..1.
    void setDownProgress(float progress);
    void setLoadProgress(float progress) { targetLoadAssetsProgress = progress; }
    // Closes the screen and shows the home screen again.
    void backToMain();

    // The toast text for a download answer other than success.
    static std::string downFailKey(int downResult);

private:
    void downBeatMap(const std::string& mapFile);
    void onBeatMapAnswer(const std::string& mapFile, bool ok, const std::string& text);
    void onBeatMapTimeOut();
    // The toast, then the home screen.
    void leaveWith(const std::string& toast);
    void checkAudio();
    void onAudioAnswer(int downResult);
    void onDownTimeOut();
    void loadAssets();
    bool mapHasPortal();
    void loadStep(int step);
    void onStepLoaded(int step, TemplatePtr tpl);
    void enterGame();
    std::string downloadFolder() const;
    // Progress in whole hundredths, so the bar reaches exactly 100 %.
    int curSteps_ = 0;
    bool entering_ = false;
    // The beat-map download has been answered or has timed out; later answers are ignored.
    bool mapAnswered_ = false;
    int64_t mapRequest_ = 0;
    std::optional<bool> mapHasPortal_;
};

}  // namespace bw
