// What a run shows on the screens above it: the HUD (progress, judgements,
// fever, hit points, the revive offer, screen effects) and the screens that
// follow a run (settlement, the battle pass's gift car). The screens bind it
// from above; a run without them still plays and scores.
#pragma once
#include <string>
#include <vector>

#include "frame/Seam.h"
#include "gameplay/MissBlockData.h"

namespace bw {

struct RunView {
    virtual ~RunView() = default;

    // --- HUD ---
    virtual bool hudExists() = 0;
    // Copies the HUD template under the canvas and hides it.
    virtual void openHud() = 0;
    virtual void hudClose() = 0;
    virtual void setStarProgress(const std::vector<float>& times) = 0;
    // The HUD's judgement display; false when there is no HUD to show it.
    virtual bool showHitPinZhi(const MissBlockData& data, int n, const std::string& from) = 0;
    virtual void setProgress(float progress) = 0;
    virtual void guideDoubleClick() = 0;
    virtual void showPauseButton() = 0;
    // Fever look: bar sprite, the "scorex2" badge, the bar's glow point.
    virtual void fever(bool on) = 0;
    // Bar size for a gauge of 0..1.
    virtual void feverBar(float progress) = 0;
    virtual void showFinish() = 0;
    // Shows the coin-multiplier wheel; false when there is none to show.
    virtual bool showWheelPanel() = 0;
    virtual void setBloodProgress(int fullBlood, int curBlood) = 0;
    virtual void showRelive() = 0;
    // The road's rhythm pulse.
    virtual void showScreenEffect() = 0;
    // The tunnel flash.
    virtual void showJumpMEffect() = 0;
    // Lights the progress-bar marker of the star at `time` (unshifted seconds).
    virtual void getStar(float time) = 0;

    // --- Around the run ---
    virtual void openResult(bool isSuccess) = 0;
    // The battle pass's next reward car, or 0.
    virtual int nextRewardCar() = 0;
    virtual void openPassGiveCar() = 0;
    virtual void destroyPassGiveCar() = 0;

    struct Null;
};

// Without the screens a run has no HUD to show and nothing to hand over to.
struct RunView::Null : RunView {
    bool hudExists() override { return false; }
    void openHud() override { hud(); }
    void hudClose() override {}
    void setStarProgress(const std::vector<float>&) override { hud(); }
    bool showHitPinZhi(const MissBlockData&, int, const std::string&) override { return hud(); }
    void setProgress(float) override { hud(); }
    void guideDoubleClick() override { hud(); }
    void showPauseButton() override { hud(); }
    void fever(bool) override { hud(); }
    void feverBar(float) override { hud(); }
    void showFinish() override { hud(); }
    bool showWheelPanel() override { return hud(); }
    void setBloodProgress(int, int) override { hud(); }
    void showRelive() override { hud(); }
    void showScreenEffect() override { hud(); }
    void showJumpMEffect() override { hud(); }
    void getStar(float) override { hud(); }
    void openResult(bool) override { notBuilt("GameResultLayer"); }
    int nextRewardCar() override { return 0; }
    void openPassGiveCar() override { notBuilt("PassGiveCarLayer"); }
    void destroyPassGiveCar() override {}

private:
    static bool hud() {
        notBuilt("GameUILayer");
        return false;
    }
};

}  // namespace bw
