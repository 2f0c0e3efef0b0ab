// The ladder's rows: levels 1..30 with their free (left) and premium (right)
// rewards and claim buttons, and the chest row past level 30.
#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>

#include "config/LevelEntity.h"
#include "config/ListItemEntity.h"
#include "frame/GlobalComponent.h"
#include "pass/PassTicketLayer.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "popups/PopupArt.h"
#include "profile/Consts.h"
#include "profile/LocalDataScript.h"
#include "rules/PassRewardFlags.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"

namespace bw {

namespace {

// Local-data key of the number of chests already opened past the ladder; openedBoxes reads it and
// openBoxOver30 raises it.
const std::string kBoxKey = "restCanGetBox";

bool isClaimed(int lv, bool vip) { return PassRewardFlags::isClaimed(lv, vip); }

// A null root, a missing node and a missing component all come back as null, so the helpers below
// simply skip whatever a row template lacks.
template <class C>
C* at(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<C>() : nullptr;
}

void setActive(GameObject* root, const char* path, bool on) {
    if (GameObject* o = root ? root->find(path) : nullptr) o->setActive(on);
}

void setScale(GameObject* root, const char* path, Vec3 s) {
    if (GameObject* o = root ? root->find(path) : nullptr) o->transform().setLocalScale(s);
}

// Reads the scale back first, so that x and z keep the template's values and only the bar's height
// changes.
void setScaleY(GameObject* root, const char* path, float y) {
    if (GameObject* o = root ? root->find(path) : nullptr) {
        Vec3 s = o->transform().localScale();
        o->transform().setLocalScale({s.x, y, s.z});
    }
}

void setAlpha(GameObject* root, const char* path, float a) {
    if (Image* img = at<Image>(root, path)) img->setAlpha(a);
}

void setText(GameObject* root, const char* path, const std::string& text) {
    if (Text* t = at<Text>(root, path)) t->setText(text);
}

// The claim arrow bobs: down 10 units in 0.5 s and back, endlessly.
void bob(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    if (!o) return;
    // The start height is read from the node as it stands, so this belongs on a freshly made row.
    // A second call would take a height from the middle of the motion, which is why setItem, run
    // again on each redraw, does not call it.
    Vec3 p = o->transform().localPosition();
    Tween::localMoveY(o, p.y - 10, 0.5f).setLoops(-1, LoopType::Yoyo).linkTo(o);
}

void bindClaim(GameObject* row, const char* path, std::function<void()> fn) {
    if (Button* b = at<Button>(row, path)) {
        // setItem binds again on every redraw. Without this removal the listeners would pile up
        // and one press would claim several times.
        b->removeAllListeners();
        b->addListener([fn = std::move(fn)] {
            // An exception from a claim ends here and is logged, so it does not travel into the
            // button's own dispatch.
            try {
                fn();
            } catch (const std::exception& e) {
                Log::error(std::string("PassTicketLayer claim异常:") + e.what());
            }
        });
    }
}

// The premium car's frame is the wide 234 x 202 tile, kept lower where the card
// would not hold it: it stays inside the card, above the count, with a small margin.
void fitCarFrame(GameObject* side) {
    constexpr float kMargin = 6;
    GameObject* bg = side->find("bg");
    Rect* r = bg ? bg->getComponent<Rect>() : nullptr;
    if (!r) return;
    float cardHalf = Rect::sizeOf(side).y / 2;
    float y = bg->transform().localPosition().y;
    // The frame grows equally up and down from its centre, so the smaller distance to a card edge
    // is doubled. With cardHalf 150 and y 60, the distances are 84 above and 204 below, giving
    // room 168.
    float room = 2 * std::min(cardHalf - kMargin - y, y + cardHalf - kMargin);
    if (GameObject* count = side->find("count"))
        room = std::min(room, 2 * (y - count->transform().localPosition().y - Rect::sizeOf(count).y / 2));
    // The width is fixed and only the height gives way: room 168 gives 234 x 168, room 248 stops
    // at 202, and a negative room becomes 0.
    r->size = {234, std::clamp(room, 0.0f, 202.0f)};
}

// Draws one side of a row: the reward's picture, its amount and its claim state.
void drawSide(GameObject* row, bool left, const ListItemData* item, bool reached, bool claimed, int rewardIndex) {
    GameObject* side = row->find(left ? "left" : "right");
    if (!side) return;
    // A reward index without an item gives type 0 and a null item, so the code below may read item
    // only after a type has matched.
    int type = item ? item->type : 0;
    bool isPaint = type == static_cast<int>(MaterialItems::Paint);
    setActive(side, "bg/paint", isPaint);
    setActive(side, "bg/icon", !isPaint);
    if (isPaint) {
        PopupArt::setPaintCan(side->find("bg/paint"), item->itemid);
    } else if (Image* icon = at<Image>(side, "bg/icon")) {
        // The picture depends on the claim state as well as on the reward, so a claim has to
        // redraw the side. Native size is taken only once a sprite is there to give it.
        icon->setSprite(PassTicketLayer::getIcon(rewardIndex, claimed));
        if (icon->sprite()) icon->setNativeSize();
    }
    // Set on every draw, so a reward other than gold blanks the label instead of keeping the
    // template's text. Gold with descrip "500" shows "x500".
    std::string count;
    if (type == static_cast<int>(MaterialItems::Gold)) count = "x" + item->descrip;
    setText(side, "count", count);
    // Cars alone are scaled down, after setNativeSize above has given the icon its full size. The
    // free side keeps its frame at the sprite's size, while the premium side has its frame fitted
    // to the card.
    if (type == static_cast<int>(MaterialItems::Car)) {
        if (left) {
            if (Image* bg = at<Image>(side, "bg"); bg && bg->sprite()) bg->setNativeSize();
            setScale(side, "bg/icon", {0.5f, 0.5f, 1});
        } else {
            fitCarFrame(side);
            setScale(side, "bg/icon", {0.6f, 0.6f, 1});
        }
    }
    // Together with btn_get below this makes three states: not reached shows neither, reached and
    // unclaimed shows the button, reached and claimed shows the tick.
    setActive(side, "bg/state", reached && claimed);
    if (Image* tick = at<Image>(side, "bg/state"))
        if (auto atlas = AtlasUtil::getAtlas_passTicket())
            if (auto gou = atlas->getSprite("gou")) tick->setSprite(gou);
    setActive(side, "btn_get", reached && !claimed);
}

// Both numbers must use up their whole part: "5_8" gives 5 and 8, while "5", "5_", "5_8x" and
// "5_8_9" are refused. The order of the two is not checked, and on a refusal first and last may
// already be changed.
bool parseRange(const std::string& text, int& first, int& last) {
    size_t cut = text.find('_');
    if (cut == std::string::npos) return false;
    const char* b = text.data();
    auto r1 = std::from_chars(b, b + cut, first);
    auto r2 = std::from_chars(b + cut + 1, b + text.size(), last);
    return r1.ec == std::errc() && r1.ptr == b + cut && r2.ec == std::errc() && r2.ptr == b + text.size();
}

}  // namespace

void PassTicketLayer::createItems() {
    // Set before the checks, so it is true even when the list or the template turns out to be
    // missing.
    itemsCreated_ = true;
    GameObject* content = list_content.get();
    if (!content || !demo_item.is_object()) {
        Log::error("PassTicketLayer.createItems: no list or row template");
        return;
    }
    // Below a notch the panel keeps its bottom edge and gives up its top band.
    if (GlobalComponent* g = GlobalComponent::s_instance(); g && g->liuhaiHeight > 0)
        if (Rect* r = gameObject()->getComponent<Rect>()) {
            r->pivot = {0, -0.5f};
            r->anchor = {0, -0.5f};
            r->size.y -= g->liuhaiHeight;
        }
    for (int lv = 1; lv <= maxLevel; ++lv) {
        GameObject* row = instantiateJson(demo_item, content, "PassTicketLayer row");
        if (!row) continue;
        // The name is the row's only index: setItem and scrollToCurrent look rows up by it, so it
        // must be set before setItem runs below.
        row->setName(std::to_string(lv));
        row->setActive(true);
        bob(row, "left/btn_get/Image");
        bob(row, "right/btn_get/Image");
        setItem(lv);
    }
    // Made after the loop, so that the chest row is added to the content behind the ladder's rows.
    if (curLevel >= maxLevel) setItemOver30();
}

void PassTicketLayer::scrollToCurrent() {
    GameObject* content = list_content.get();
    GameObject* view = content ? content->parent() : nullptr;
    ScrollList* list = view ? view->getComponent<ScrollList>() : nullptr;
    if (!list) return;
    // The first reached level with a reward left, else the level being worked on
    // (past the ladder: the chest row).
    int focus = 0;
    // Stops at the first hit. With curLevel 12, levels 1 to 4 fully claimed and only the premium
    // side of 5 open, focus is 5.
    for (int lv = 1; lv <= std::min(curLevel, maxLevel) && !focus; ++lv)
        if (!isClaimed(lv, false) || !isClaimed(lv, true)) focus = lv;
    // With everything claimed at curLevel 12 this gives 13; at curLevel 35 and maxLevel 30 it
    // gives 31, the name of the chest row.
    if (!focus) focus = std::min(curLevel + 1, maxLevel + 1);
    GameObject* row = content->find(std::to_string(focus));
    if (!row) return;
    // The positions and sizes read below come from the layout, which has to be brought up to date
    // after rows were added.
    list->layoutNow();
    float contentH = Rect::sizeOf(content).y;
    float viewH = Rect::sizeOf(view).y;
    // Content that fits needs no scrolling, and the return also keeps the division below from a
    // zero or negative divisor.
    if (contentH <= viewH) return;
    // Distance from the content's top edge down to the row's, both measured from the content's
    // centre. Content 3000, view 1000, row height 200 at y 900: 1500 - 1000 = 500, then 500 / 2000
    // = 0.25, so the list is set to 0.75, where 1 is the top.
    float rowTop = contentH / 2 - (row->transform().localPosition().y + Rect::sizeOf(row).y / 2);
    list->setVerticalNormalizedPosition(1.0f - std::clamp(rowTop / (contentH - viewH), 0.0f, 1.0f));
}

void PassTicketLayer::refreshItem(const std::string& startToEnd) {
    int first = 0, last = 0;
    if (!parseRange(startToEnd, first, last)) {
        Log::error("PassTicketLayer.refreshItem: bad range " + startToEnd);
        return;
    }
    // Levels below 1 are skipped and a reversed range such as "8_5" draws nothing. Levels past
    // maxLevel are passed on, and setItem turns them into a redraw of the chest row.
    for (int lv = std::max(first, 1); lv <= last; ++lv) setItem(lv, true);
}

// Redraws one existing row from curLevel and the stored claim flags, so it can be repeated at
// will. The second argument is ignored.
void PassTicketLayer::setItem(int lv, bool) {
    if (lv > maxLevel) {
        setItemOver30();
        return;
    }
    GameObject* content = list_content.get();
    GameObject* row = content ? content->find(std::to_string(lv)) : nullptr;
    if (!row) {
        Log::info("PassTicketLayer.setItem找不到Item：" + std::to_string(lv));
        return;
    }
    const LevelData* data = LevelEntity::getInstance().getDataByLevel(lv);
    setText(row, "lv_bg/lv", std::to_string(lv));
    bool reached = lv <= curLevel;
    bool inProgress = lv == curLevel + 1;
    if (Image* bg = at<Image>(row, "lv_bg"))
        if (auto atlas = AtlasUtil::getAtlas_passTicket())
            if (auto s = atlas->getSprite(reached ? "txz_lv" : "txz_lv_hui")) bg->setSprite(s);
    setAlpha(row, "left", reached ? 1.0f : 0.5f);
    setAlpha(row, "right", reached ? 1.0f : 0.5f);
    // At curLevel 12, rows 1 to 12 have a full bar, row 13 half a bar and later rows none. The
    // last row's full bar is slightly shorter, at 0.96.
    setScaleY(row, "lv_progress", reached ? (lv == maxLevel ? 0.96f : 1.0f) : inProgress ? 0.5f : 0.0f);
    setActive(row, "ad_pos", inProgress);
    if (inProgress) {
        btn_ad_add_level_pos = Ref<GameObject>(row->find("ad_pos"));
        // On the last row the skip button moves aside, clear of the row's end.
        if (lv == maxLevel)
            if (GameObject* pos = row->find("ad_pos")) pos->transform().setLocalPosition({-76.43f, 22.84f, 0});
    }
    // Checked only here, so a level without data still shows its number, shade and progress, but
    // its rewards and buttons stay untouched.
    if (!data) {
        Log::error("PassTicketLayer.setItem: no ladder row " + std::to_string(lv));
        return;
    }
    const ListItemEntity& items = ListItemEntity::getInstance();
    bool freeClaimed = isClaimed(lv, false);
    bool vipClaimed = isClaimed(lv, true);
    drawSide(row, true, items.getDataByIndex(data->reward1), reached, freeClaimed, data->reward1);
    drawSide(row, false, items.getDataByIndex(data->reward2), reached, vipClaimed, data->reward2);
    // The listeners hold a Ref and resolve it at each press, so a press after the panel is gone
    // does nothing.
    Ref<PassTicketLayer> self(this);
    bindClaim(row, "left/btn_get", [self, lv] {
        if (PassTicketLayer* me = self.get()) me->onClickGetFree(lv);
    });
    bindClaim(row, "right/btn_get", [self, lv] {
        if (PassTicketLayer* me = self.get()) me->onClickGetVip(lv);
    });
}

void PassTicketLayer::onClickGetFree(int lv) { claim(lv, false); }

void PassTicketLayer::onClickGetVip(int lv) { claim(lv, true); }

void PassTicketLayer::claim(int lv, bool vip) {
    // The flag is checked and set before anything is granted, so a second press
    // (even in the same frame, before the row is redrawn) finds it claimed.
    if (isClaimed(lv, vip)) return;
    // Asks for the level afresh instead of using curLevel, which may be older than the stored
    // progress.
    if (lv < 1 || lv > maxLevel || lv > getCurLevel()) {
        Log::info("PassTicketLayer.claim: level " + std::to_string(lv) + " not reached");
        return;
    }
    const LevelData* data = LevelEntity::getInstance().getDataByLevel(lv);
    // Must come before the flag is written, or a level without data would be marked claimed with
    // nothing granted.
    if (!data) return;
    LocalDataScript::setLocalData<int32_t>(PassRewardFlags::keyOf(lv, vip), 1);
    // setItem draws from curLevel, so it is brought up to date before the row is redrawn. The
    // redraw then finds the new flag and swaps the button for the tick.
    curLevel = getCurLevel();
    refreshItem(std::to_string(lv) + "_" + std::to_string(lv));
    int rewardIndex = vip ? data->reward2 : data->reward1;
    getReward(rewardIndex);
    checkRedPoint();
    const ListItemData* item = ListItemEntity::getInstance().getDataByIndex(rewardIndex);
    AnalyticsUtil::LogEventWithParam("click_bp_receive", {{"item_id", std::to_string(item ? item->itemid : 0)},
                                                          {"bplevel", std::to_string(curLevel)},
                                                          {"isFree", vip ? "1" : "0"}});
}

// A missing count reads as 0 and a negative one is raised to 0, so the sums built on it never gain
// extra chests.
int PassTicketLayer::openedBoxes() { return std::max(0, LocalDataScript::getLocalData<int32_t>(kBoxKey, 0)); }

void PassTicketLayer::setItemOver30() {
    if (curLevel < maxLevel) return;
    // One chest for each level past kMaxLevel, less those opened: with kMaxLevel 30, level 34 and
    // one opened leave 3.
    restCanGetBox = std::max(0, curLevel - openedBoxes() - kMaxLevel);
    // The row is made on the first call and kept in item_over30. Later calls change just the count
    // and the button, so the arrow's motion and the listener are set up once.
    GameObject* row = item_over30.get();
    if (!row) {
        GameObject* content = list_content.get();
        if (!content || !demo_over30box.is_object()) return;
        row = instantiateJson(demo_over30box, content, "PassTicketLayer chest row");
        if (!row) return;
        row->setName(std::to_string(kMaxLevel + 1));
        row->setActive(true);
        bob(row, "btn_get/Image");
        item_over30 = Ref<GameObject>(row);
        Ref<PassTicketLayer> self(this);
        bindClaim(row, "btn_get", [self] {
            if (PassTicketLayer* me = self.get()) me->openBoxOver30();
        });
    }
    setText(row, "bg/state/Text", std::to_string(restCanGetBox));
    setActive(row, "btn_get", restCanGetBox > 0);
}

void PassTicketLayer::openBoxOver30() {
    curLevel = getCurLevel();
    // Works the remainder out again from stored values instead of trusting restCanGetBox, which
    // dates from the last draw.
    if (curLevel < maxLevel || curLevel - openedBoxes() - kMaxLevel <= 0) return;
    // Written from the sane count, so a damaged negative count cannot pay forever.
    LocalDataScript::setLocalData<int32_t>(kBoxKey, openedBoxes() + 1);
    // Runs after the new count is stored, so the number drops by one and the button disappears
    // with the last chest.
    setItemOver30();
    getBoxReward(3);
    checkRedPoint();
}

}  // namespace bw
