// The settlement's way home offers one locked song (type 1) or car (type 2)
// for a rewarded video; a won song starts at once, a won car opens the garage
// on its paints.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Image;
class Text;

class RecommendUnlockLayer : public Component {
public:
    static void describe(Fields<RecommendUnlockLayer>& f);
    // The pop-up while it is open, or null.
    static RecommendUnlockLayer* s_instance();
    // Opens the pop-up with the offer of `_type` and `_id` (see init); its object, or null when it cannot open.
    static GameObject* open(int _type, int _id);

    // A won car waits this long for the garage to open before its paint tab is shown.
    static constexpr float kShowPaintSeconds = 0.2f;

    Ref<Text> text_title;
    Ref<Image> img_icon_car;   // first child text: the car's name
    Ref<Image> img_icon_song;  // first child text: the song's name
    Ref<Button> btn_ad_get;
    Ref<Button> btn_noThanks;

    int type = 1;  // 1 song, 2 car
    int id = 0;

    // Offers song (`_type` 1) or car (`_type` 2) `_id`; without its table row the pop-up closes.
    void init(int _type, int _id);
    void onClickAdGet();
    void onClickNoThanks();
    // Fades the refusal button in.
    void onInvokeShowNoThanks();
    // Opens the garage's paint tab for the won car, then closes.
    void onInvokeShowPaint();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void onAdResult(bool watched);
    void grantCar();
    void grantSong();
    // Removes the pop-up; false when it is already on its way out.
    bool remove();

    bool closing_ = false;
    bool adPending_ = false;
    bool waitingPaint_ = false;  // a won car waits for the garage
};

}  // namespace bw
