// The settlement's gift pop-up: the tutorial gifts are granted at once and
// collected with one button; the battle-pass car is offered for a rewarded
// video, with a refusal that keeps that car from being offered again.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "profile/Consts.h"

namespace bw {

class Button;
class Image;
class Text;

class RewardLayer : public Component {
public:
    static void describe(Fields<RewardLayer>& f);
    // The pop-up while it is open, or null.
    static RewardLayer* s_instance();
    // Opens the pop-up with the gift of item `id` of kind `tab` (see init); its object, or null
    // when it cannot open.
    static GameObject* open(Consts::CurShopShowTab tab, int id, RewardSource source);

    // The refusal of a battle-pass car shows this long after the offer.
    static constexpr float kShowNoThanksSeconds = 3.0f;

    Ref<Image> img_icon;
    Ref<Text> text_desc;
    Ref<Button> btn_get;
    Ref<Button> btn_ad_get;
    Ref<Button> btn_noThanks;

    int curShopShowTab = static_cast<int>(Consts::CurShopShowTab::Car);
    int id = 0;
    int rewardSource = static_cast<int>(RewardSource::GuideGive);

    // Sets up the gift of item `_id` of garage kind `_curShopShowTab` (CurShopShowTab);
    // a tutorial gift is granted here, a battle-pass car only once its video is watched.
    void init(int _curShopShowTab, int _id, int _rewardSource);
    void onClickGet();
    void onClickAdGet();
    void onClickNoThanks();
    // Fades the refusal button in.
    void onInvokeShowNoThanks();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void onAdResult(bool watched);
    // Removes the pop-up; false when it is already on its way out (so a second tap does nothing).
    bool remove();

    bool inited_ = false;
    bool valid_ = false;  // the gift names an item the profile knows
    bool closing_ = false;
    bool adPending_ = false;
};

}  // namespace bw
