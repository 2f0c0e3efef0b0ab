// The run's view bound to the real HUD, settlement and gift pop-up.
#pragma once
#include "gameplay/RunView.h"

namespace bw {

// Implements the run's view interface, so gameplay code can drive the HUD, settlement and gift
// pop-up without including their headers. It has no data members: composeGame binds a single
// global instance, and calls find their screen at the moment they are made. hudExists tells
// whether HUD calls will have any effect.
struct RunViewBinding : RunView {
    bool hudExists() override;
    void openHud() override;
    void hudClose() override;
    void setStarProgress(const std::vector<float>& times) override;
    bool showHitPinZhi(const MissBlockData& data, int n, const std::string& from) override;
    void setProgress(float progress) override;
    void guideDoubleClick() override;
    void showPauseButton() override;
    void fever(bool on) override;
    void feverBar(float progress) override;
    void showFinish() override;
    bool showWheelPanel() override;
    void setBloodProgress(int fullBlood, int curBlood) override;
    void showRelive() override;
    void showScreenEffect() override;
    void showJumpMEffect() override;
    void getStar(float time) override;
    void openResult(bool isSuccess) override;
    int nextRewardCar() override;
    void openPassGiveCar() override;
    void destroyPassGiveCar() override;
};

}  // namespace bw
