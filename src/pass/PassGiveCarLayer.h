// The car-gift gauge shown at the finish line: each finished run moves it by a
// third, counting up to its new value; at 100 the settlement offers the next
// locked car. Cars the player turned down ("giveupCars") are never offered again.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace bw {

class PassGiveCarLayer : public Component {
public:
    static void describe(Fields<PassGiveCarLayer>& f);
    // The gauge on show, or null.
    static PassGiveCarLayer* s_instance();

    // Seconds between two counting steps of the gauge.
    static constexpr float kCountStep = 0.1f;

    Ref<Image> icon;                // the gift car
    Ref<GameObject> percent_trans;  // three digit images: hundreds/tens/ones as the number needs
    int oneCountAddPercent = 33;
    int percent = 0;         // the gauge after this run
    int curShowPercent = 0;  // the number on show while counting
    int addStep = 0;

    // The next gift car: the first car in profile order that is locked and was not
    // turned down; 0 when there is none.
    static int getNextRewardCar();
    // Records that the player turned the gift of car `id` down.
    static void giveupCar(int id);
    // Shows `value` (0..999) in the digit images.
    void showNumber(int value);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void countStep();
};

}  // namespace bw
