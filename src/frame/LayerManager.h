// Names the game's screens and opens them from their templates under the main
// canvas or the high canvas; provides the pop-in and pop-out animations.
#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"

namespace bw {

class LayerManager {
public:
    enum class Layer {
        MainLayer = 0,
        GameUILayer = 1,
        LanguageLayer = 2,
        DownMusicLayer = 3,
        GameResult = 4,
        GetWealthLayer = 5,
        GuideLayer = 6,
        ReviewLayer = 7,
        SetLayer = 8,
        GameLoadLayer = 9,
        GameSetCarLayer = 10,
        ChoiceFirstCarLayer = 11,
        RewardLayer = 12,
        RhythmCalibrationLayer = 13,
        SensitityLayer = 14,
        PassGiveCarLayer = 15,
        GoldNotEnoughLayer = 16,
        RecommendUnlockLayer = 17,
        PassTicket = 18,
        ShowRewardLayer = 19,
        RankLayer = 20,
        BPRewardLayer = 21,
    };
    static constexpr int kLayerCount = 22;

    // The screen's name, which is also its template "Prefabs/Layers/" + name.
    static std::string layerName(Layer layer);
    // Instantiates the screen under "Canvas_High/Layer" when isHigh, else "Canvas".
    // Null (logged) when its template is missing.
    static GameObject* showLayer(Layer layer, bool isHigh);
    // showLayer, then hands the screen's component C to `init`. A template
    // without C is logged as `typeName` missing; the screen is still answered.
    template <class C, class Init>
    static GameObject* showLayerWith(Layer layer, bool isHigh, const char* typeName, Init&& init) {
        GameObject* screen = showLayer(layer, isHigh);
        if (!screen) return nullptr;
        if (C* c = screen->getComponentInChildren<C>(true))
            init(*c);
        else
            missingComponent(layer, typeName);
        return screen;
    }
    // Pop-in: scale 0, then 1.1 in 0.3 s, then 1.0 in 0.1 s.
    static void layerShowAni(GameObject* aniTrans);
    // Pop-out: scale 1.2 in 0.1 s, then 0 in 0.2 s, then callback.
    static void layerCloseAni(GameObject* aniTrans, std::function<void()> callback);
    // Logs "screen: NAME" in headless runs, so a run can be followed from its log.
    static void logScreen(Layer layer);
    // Teaches the interface the game's buttons for keys and controllers: Escape and B
    // close the top pop-up or go back, Escape and Start pause a run (as does the window
    // losing the focus), Enter and A press a pop-up's main button when none has the focus.
    static void useKeys();

private:
    static void missingComponent(Layer layer, const char* typeName);
};

}  // namespace bw
