// The screen's life, its requests to the leaderboard server and renaming.
#include "pass/RankLayer.h"

#include <exception>
#include <utility>

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/Loading.h"
#include "frame/ToastScript.h"
#include "hud/KeyedText.h"
#include "net/HttpUtil.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/GameSettings.h"
#include "profile/LocalDataScript.h"
#include "services/PlatformUtil.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {

void RankLayer::describe(Fields<RankLayer>& f) {
    // The row template is a node tree kept whole, copied once per place.
    f.node("demo_item", &RankLayer::demo_item)
        .ref("list_content", &RankLayer::list_content)
        .ref("trans_my_rank", &RankLayer::trans_my_rank)
        .ref("input_name", &RankLayer::input_name)
        .ref("btn_close", &RankLayer::btn_close);
}

RankLayer* RankLayer::s_instance() { return instanceOf<RankLayer>(); }

void RankLayer::awake() {
    registerInstance(this);
    // The listeners capture a Ref instead of this and resolve it when called, so a late event
    // finds null once the screen is gone.
    Ref<RankLayer> self(this);
    if (Button* b = btn_close.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (RankLayer* me = self.get()) me->onClickClose();
        });
    }
    if (InputField* field = input_name.get()) {
        // The same limit fitName cuts to, so a name typed here is not shortened again in its row.
        field->characterLimit = kNameChars;
        field->onEndEdit.removeAllListeners();
        field->onEndEdit.addListener([self](const std::string& text) {
            if (RankLayer* me = self.get()) me->onInputNameEndEdit(text);
        });
    }
}

void RankLayer::start() {
    // Anything thrown while the first request is set up is logged and the screen stays open. The
    // url has to be set before submitDataGetRank, because post builds the address from it.
    try {
        // The build's server: the test one in a debug build, else the live one.
        url = GameSettings::rankUrl();
        atlas_rank = AtlasUtil::getAtlas_rank();
        submitDataGetRank();
    } catch (const std::exception& e) {
        Log::error(std::string("RankLayer.start: ") + e.what());
    }
}

// Closes the cover only while this screen still waits under it; at coverRequest_ 0 an open cover
// belongs to someone else and is left alone.
void RankLayer::onDestroy() {
    // A screen closed while it waits must not leave the cover up for good.
    if (coverRequest_ != 0)
        if (Loading* cover = Loading::s_instance()) cover->close();
    coverRequest_ = 0;
    unregisterInstance(this);
}

std::string RankLayer::deviceUid() const {
    GlobalComponent* global = GlobalComponent::s_instance();
    return global ? global->getUID() : std::string();
}

std::string RankLayer::requestUrl(const std::string& base, ServerInterface request) {
    std::string name = serverInterfaceName(request);
    // An empty base takes the last line and gives the bare request name, without a leading slash.
    if (!base.empty() && base.back() != '/') return base + "/" + name;
    return base + name;
}

ReqDataSubmitData RankLayer::makeSubmitBody() {
    // Asked once per screen.
    if (country.empty()) country = PlatformUtil::getInstance().getCountryZipCode();
    ReqDataSubmitData body;
    body.uid = deviceUid();
    body.fbid = "";
    body.type = 1;
    body.score = PassTicketLayer::getStoredExp();
    body.country = country;
    // Read from local data and not from the input field, so a new name must be stored before the
    // body is made.
    body.name = LocalDataScript::getLocalData<std::string>("name", "");
    return body;
}

void RankLayer::submitDataGetRank() {
    post(ServerInterface::submitdatagetrank, makeSubmitBody().toJson(), true,
         [](RankLayer& me, bool ok, const std::string& text) {
             BackDataSubmitDataGetRank back;
             // A refused answer returns before rankList is touched, so the list already shown
             // stays. An accepted one is stored first, because the rows and the own row are drawn
             // from it.
             if (!me.accept("RankLayer.submitDataGetRank", ok, text, back)) return;
             me.rankList = std::move(back.list);
             me.showList();
             me.setMyRankInfo();
         });
}

void RankLayer::submitData() {
    post(ServerInterface::submitdata, makeSubmitBody().toJson(), true,
         [](RankLayer& me, bool ok, const std::string& text) {
             BackDataSubmitData back;
             // The result is not needed: accept is called for its log and toast, and the list on
             // screen is not redrawn.
             me.accept("RankLayer.submitData", ok, text, back);
         });
}

void RankLayer::getRankList() {
    ReqDataGetAllRank body;
    // Without an engine the key keeps its default and the request is still sent.
    if (Engine* engine = Engine::currentOrNull()) body.key = engine->settings().get("rank_access_key");
    post(ServerInterface::getallrank, body.toJson(), false, [](RankLayer& me, bool ok, const std::string& text) {
        BackDataGetAllRank back;
        if (!me.accept("RankLayer.getRankList", ok, text, back)) return;
        me.rankList = std::move(back.list);
        ToastScript::show(me.rankList.size());
    });
}

void RankLayer::post(ServerInterface request, const std::string& body, bool cover, Handler handler) {
    // Ids start at 1, which leaves 0 free to mean that no cover is up. If requests 1 and 2 both
    // raise the cover, coverRequest_ is 2: the answer to 1 leaves the cover, the answer to 2
    // closes it.
    int id = ++requestCount_;
    Ref<RankLayer> self(this);
    if (cover) {
        if (Loading* l = Loading::s_instance()) l->show();
        // One close is pending at a time: the cover's, for the latest request.
        cancelInvoke();
        coverRequest_ = id;
        invoke(
            [self] {
                if (RankLayer* me = self.get()) me->onInvokeCloseLoading();
            },
            kCoverSeconds);
    }
    auto done = [self, id, handler = std::move(handler)](bool ok, const std::string& text) {
        RankLayer* me = self.get();
        if (!me) return;  // the screen is gone; the player does not wait for it any more
        // Closed before the handler runs, so an exception in the handler cannot leave the cover
        // up. After the timeout the id no longer matches, yet the handler still gets the late
        // answer.
        me->closeCoverOf(id);
        try {
            handler(*me, ok, text);
        } catch (const std::exception& e) {
            Log::error(std::string("RankLayer answer: ") + e.what());
        }
    };
    HttpUtil* http = HttpUtil::s_instance();
    if (!http) {
        Log::error("RankLayer." + serverInterfaceName(request) + ": no web requests in this scene");
        // Takes the same path as a failed request, so the cover just raised is closed and the
        // handler hears of the failure.
        done(false, "");
        return;
    }
    http->reqPost(requestUrl(url, request), body, std::move(done));
}

template <class Back>
bool RankLayer::accept(const char* operation, bool ok, const std::string& text, Back& back) {
    if (!ok) {
        ToastScript::show(LanguageManager::getValueByKey("unknown_error"));
        return false;
    }
    // The checks build on each other: serverCode means something only after the text has been
    // parsed. Just an excerpt is logged, so a long answer cannot flood the log.
    if (!back.fromJson(text)) {
        Log::error(std::string(operation) + ": not an answer of the leaderboard: " + printableExcerpt(text, 80));
        ToastScript::show(LanguageManager::getValueByKey("unknown_error"));
        return false;
    }
    if (back.serverCode != static_cast<int>(ServerCode::OK)) {
        Log::warn(std::string(operation) + ": serverCode " + std::to_string(back.serverCode) + " " +
                  printableExcerpt(back.desc, 80));
        ToastScript::show(KeyedText::format("error_code", std::to_string(back.serverCode)));
        return false;
    }
    return true;
}

void RankLayer::closeCoverOf(int request) {
    // An earlier request's answer leaves a later request's cover alone.
    if (request != coverRequest_) return;
    // Stops the pending timeout, which could otherwise close the cover of a request made later.
    cancelInvoke();
    onInvokeCloseLoading();
}

void RankLayer::onInvokeCloseLoading() {
    coverRequest_ = 0;
    if (Loading* l = Loading::s_instance()) l->close();
}

void RankLayer::onInputNameEndEdit(const std::string& data) {
    InputField* field = input_name.get();
    std::string uid = deviceUid();
    std::string shown = data;
    if (data.empty()) {
        // An emptied name falls back to the end of the device id: "0123456789ABCDEF" gives
        // "6789ABCDEF".
        shown = lastTenOf(uid);
        if (field && shown != uid) field->setTextWithoutNotify(shown);
    }
    // The field is read back after the fallback was put in, so the replacement is what gets
    // stored. This must precede submitData, whose body takes the name from local data.
    LocalDataScript::setLocalData<std::string>("name", field ? field->text() : data);
    submitData();
    // submitData does not redraw the list, so the player's row, the one named after the device id,
    // is changed here by hand. Destroyed rows can still be among the children and are passed over.
    if (GameObject* content = list_content.get())
        for (auto& row : content->children()) {
            if (row->isDestroyed() || row->name() != uid) continue;
            if (GameObject* label = row->find("name"))
                if (Text* t = label->getComponent<Text>()) t->setText(fitName(shown));
        }
}

void RankLayer::onClickClose() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // Destroying the object leads to onDestroy, which takes down a waiting cover and the instance
    // registration.
    GameObject::destroy(gameObject());
}

}  // namespace bw
