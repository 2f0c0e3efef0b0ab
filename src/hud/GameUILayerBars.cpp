// GameUILayer: hit points, song progress, star markers and screen effects.
#include <algorithm>
#include <charconv>

#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"
#include "util/AtlasUtil.h"

namespace bw {

namespace {

// Without an image or a loaded atlas the old sprite stays in place.
void setGameSprite(Image* img, const char* name) {
    if (!img) return;
    if (auto atlas = AtlasUtil::getAtlas_game()) img->setSprite(atlas->getSprite(name));
}

}  // namespace

// Works on the pips the template provides and creates none. With five pips, fullBlood 3 and
// curBlood 2, pips 0 and 1 get "cj_hp_di_l", pip 2 gets "cj_hp_di", and pips 3 and 4 are scaled
// away.
void GameUILayer::setBloodProgress(int fullBlood, int curBlood) {
    GameObject* bar = bloodBar.get();
    if (!bar) return;
    if (GameObject* label = bar->find("text_blood"))
        if (Text* t = label->getComponent<Text>())
            t->setText("<color=#03E7F8>" + std::to_string(curBlood) + "</color>/" + std::to_string(fullBlood));
    GameObject* pips = bar->find("xuetiao");
    if (!pips) return;
    for (int i = 0; i < pips->childCount(); ++i) {
        GameObject* pip = pips->child(i);
        if (i >= fullBlood) {
            pip->transform().setLocalScale({0, 0, 0});
            continue;
        }
        // Brings back a pip that an earlier call with a smaller fullBlood had hidden.
        pip->transform().setLocalScale({1, 1, 1});
        setGameSprite(pip->getComponent<Image>(), i < curBlood ? "cj_hp_di_l" : "cj_hp_di");
    }
}

void GameUILayer::setProgress(float progress) {
    Rect* bar = progressFront.get();
    if (!bar) return;
    // Values outside 0..1 are cut off so the bar never leaves its frame; 0.25 gives a width of 86.
    float p = std::clamp(progress, 0.0f, 1.0f);
    // The bar's pivot sits on its left end in the template, so it grows to the right.
    bar->size = {kProgressWidth * p, kProgressHeight};
}

std::string GameUILayer::starMarkerName(float time) {
    // Shortest text that reads back as the same float: both ways agree on it.
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    auto res = std::to_chars(buf, buf + sizeof buf, time);
    return std::string(buf, res.ptr);
}

void GameUILayer::setStarProgress(const std::vector<float>& list) {
    GameLayer* level = GameLayer::s_instance();
    // Without a level the length counts as 0, which hides every marker below instead of dividing
    // by zero.
    float songAllTime = level ? level->songAllTime : 0.0f;
    for (size_t i = 0; i < starMarkers_.size(); ++i) {
        GameObject* marker = starMarkers_[i].get();
        if (!marker) continue;
        if (list.size() <= i || !(songAllTime > 0)) {
            marker->transform().setLocalScale({0, 0, 0});
            continue;
        }
        float t = list[i];
        Vec3 p = marker->transform().localPosition();
        // The markers' x is measured from the bar's middle, hence the half width taken off: a star
        // at 30 s of a 120 s song lands at 86 - 172 = -86.
        marker->transform().setLocalPosition({t / songAllTime * kProgressWidth - kProgressWidth / 2, p.y, p.z});
        // The new name is the key for getStar, so this layout has to run before any star can be
        // lit.
        marker->setName(starMarkerName(t));
    }
}

// The time must be the very float given to setStarProgress, as the match is by its text. A time
// without a marker changes nothing.
void GameUILayer::getStar(float time) {
    GameObject* bg = progressBg.get();
    GameObject* marker = bg ? bg->find(starMarkerName(time)) : nullptr;
    if (marker) setGameSprite(marker->getComponent<Image>(), "star2");
}

void GameUILayer::showScreenEffect() {
    if (GameData::getSetData<int>(SetData::graphic) <= 1) return;
    if (GameLayer* level = GameLayer::s_instance())
        if (Animator* a = level->road_Rhythm_ani.get()) a->play("Phythm");
}

void GameUILayer::showJumpMEffect() {
    Image* flash = img_jump_M_Effect.get();
    if (!flash) return;
    GameObject* obj = flash->gameObject();
    // An earlier flash still growing would reach its onComplete and hide the new one midway, so
    // its tweens are stopped first.
    Tween::killAll(obj);
    Tween::killAll(flash);
    obj->transform().setLocalScale({0, 0, 0});
    flash->setColor({1, 1, 1, 1});
    Ref<GameObject> target(obj);
    Tween::scale(obj, 20.0f, 0.8f).onComplete([target] {
        if (GameObject* o = target.get()) o->transform().setLocalScale({0, 0, 0});
    });
    // The fade ends at 0.48 s, before the growth ends at 0.8 s, so the last part of the growth is
    // already invisible.
    Tween::fade(flash, 0.0f, 0.48f).setEase(Ease::Linear);
}

}  // namespace bw
