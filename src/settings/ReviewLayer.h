// The rating request: one to five stars; five send the player to the store
// page and stop further requests. Opened by the settlement after enough
// three-star runs and by the settings' rating row.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Image;

class ReviewLayer : public Component {
public:
    static void describe(Fields<ReviewLayer>& f);
    // The screen while it is open, or null.
    static ReviewLayer* s_instance();
    // The store page of this game, from the deployment's application identifier.
    static std::string storePageUrl();

    Ref<Button> btn_review;         // submit
    Ref<GameObject> trans_stars;    // the row whose five children are the star images
    std::vector<Ref<Image>> stars;  // in order, taken from trans_stars
    Ref<Button> btn_close;
    int star = 0;

    static constexpr int kStarCount = 5;

    // Lights the first `star` stars and shows the submit button.
    void onClickStar(int star);
    // Logs the rating; five stars also stop later requests and open the store page.
    void onClickOK();
    void onClickClose();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // Resets the three-star count and counts today's request, once per screen.
    void countRequest();
    void remove();
    bool counted_ = false;
};

}  // namespace bw
