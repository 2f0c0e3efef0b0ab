// The leaderboard, opened from the battle-pass panel. Players are ranked by
// their total battle-pass experience: on opening, the screen submits the
// player's experience, country and name and gets the ranking back in the same
// answer, then shows the list and the player's own row (the place, or an
// estimated "TOP" share when the player is not on the list). Renaming submits
// again. The loading cover stays up until the answer, at most 5 s; an answer
// that comes later is still shown.
//
// Sources: RankLayer.cpp (life, requests, renaming), RankLayerList.cpp (the rows,
// the own row and the estimate), RankLayerData.cpp (the messages).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pass/RankLayerData.h"
#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class InputField;

class RankLayer : public Component {
public:
    static void describe(Fields<RankLayer>& f);
    // The screen while it is open, or null.
    static RankLayer* s_instance();

    // The loading cover closes by itself this long after a request.
    static constexpr float kCoverSeconds = 5.0f;
    // Rows drawn at most; a longer list is still searched for the player.
    static constexpr int kMaxRows = 200;
    // Characters of a name a row shows (the name field takes as many).
    static constexpr int kNameChars = 16;

    // ---- state ----
    std::string url;      // the server base, chosen on the first frame
    std::string country;  // "" until asked
    std::vector<RankListData> rankList;
    std::optional<RankListData> myRankData;  // the player's row, when on the list
    int myRankIndex = 0;                     // its place, from 1
    std::shared_ptr<Atlas> atlas_rank;

    // ---- view ----
    Json demo_item;  // a row, copied per place
    Ref<GameObject> list_content;
    Ref<GameObject> trans_my_rank;  // children "index", "country", "score", "name"
    Ref<InputField> input_name;
    Ref<Button> btn_close;

    // ---- requests (RankLayer.cpp) ----
    // Submits the player's data and shows the ranking that comes back.
    void submitDataGetRank();
    // Submits the player's data only.
    void submitData();
    // The whole list behind the access key; its length is toasted. Not used by the screen.
    void getRankList();
    // The body both submits send (asks the country first when it is not known yet).
    ReqDataSubmitData makeSubmitBody();
    // base + request name, with the one "/" between them a base may lack.
    static std::string requestUrl(const std::string& base, ServerInterface request);

    // ---- rows (RankLayerList.cpp) ----
    void showList();
    void setMyRankInfo();
    // The last 10 characters of `uid` (the whole of a shorter one).
    static std::string lastTenOf(const std::string& uid);
    // A name as a row draws it: control characters dropped, cut to kNameChars.
    static std::string fitName(const std::string& name);
    // The estimated share P before rounding, for experience `exp` under a last score `lastScore` > 0.
    static float estimatePercent(int exp, int lastScore);
    // P rounded to two decimals and printed shortest: 20 -> "20", 12.5 -> "12.5".
    static std::string percentText(float p);
    // The own row's "index" when off the list: "TOP\n" + P + "%"; "TOP\n100%" without a positive last score.
    static std::string topText(int exp, int lastScore);

    // ---- player ----
    void onInputNameEndEdit(const std::string& data);
    void onClickClose();
    void onInvokeCloseLoading();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    using Handler = std::function<void(RankLayer&, bool ok, const std::string& text)>;
    // POSTs `body` to url + the request's name; with `cover` under the loading cover.
    void post(ServerInterface request, const std::string& body, bool cover, Handler handler);
    // Whether an answer can be used; toasts why not.
    template <class Back>
    bool accept(const char* operation, bool ok, const std::string& text, Back& back);
    void closeCoverOf(int request);
    std::string deviceUid() const;
    // The sprite of a country's flag, or "unknown".
    std::shared_ptr<const Sprite> flagOf(const std::string& countryCode) const;

    int requestCount_ = 0;
    int coverRequest_ = 0;  // the request the loading cover waits for; 0 when it is not up
};

}  // namespace bw
