// The ranking rows, the player's own row and the estimated "TOP" share.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "pass/PassTicketLayer.h"
#include "pass/RankLayer.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/LocalDataScript.h"

namespace bw {
namespace {

std::string encode(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps) Utf8::append(out, c);
    return out;
}

// A path that names no node, or a node without a Text, is passed over in silence, so a template
// lacking one label loses only that label.
void setTextAt(GameObject* root, const char* path, const std::string& text) {
    GameObject* o = root ? root->find(path) : nullptr;
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->setText(text);
}

// A null sprite leaves the picture the node already has, which lets callers pass on a failed atlas
// lookup unchecked.
void setSpriteAt(GameObject* root, const char* path, std::shared_ptr<const Sprite> sprite) {
    GameObject* o = root ? root->find(path) : nullptr;
    if (Image* img = o ? o->getComponent<Image>() : nullptr; img && sprite) img->setSprite(std::move(sprite));
}

// The text without line breaks or control characters, which would break a one-line label.
std::u32string withoutControls(const std::string& text) {
    std::u32string kept;
    // The test runs on code points, not bytes: the ellipsis U+2026 is E2 80 A6 in UTF-8, and its
    // byte 80 would otherwise fall in the 7F to 9F control range.
    for (char32_t c : Utf8::decode(text))
        if (!(c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)) kept.push_back(c);
    return kept;
}

}  // namespace

// Counts code points, so the cut cannot split a multi-byte character; an id of ten or fewer comes
// back unchanged.
std::string RankLayer::lastTenOf(const std::string& uid) {
    std::u32string cps = Utf8::decode(uid);
    if (cps.size() <= 10) return uid;
    return encode(cps.substr(cps.size() - 10));
}

std::string RankLayer::fitName(const std::string& name) {
    std::u32string kept = withoutControls(name);
    // The length is measured after the controls are gone. A longer name keeps kNameChars - 1 code
    // points plus the ellipsis, so the result is exactly kNameChars long.
    if (kept.size() > static_cast<size_t>(kNameChars)) {
        kept.resize(static_cast<size_t>(kNameChars - 1));
        kept.push_back(U'\u2026');
    }
    return encode(kept);
}

// Piecewise linear in exp / lastScore, with neighbouring pieces meeting at their borders: 1 at
// 0.9, 20 at 0.5, 40 at 0.2, 60 at 0.05 and 80 at 0.001. Changing one piece's constants opens a
// jump unless its neighbours follow. lastScore must be above zero because every piece divides by
// it; topText sees to that.
float RankLayer::estimatePercent(int exp, int lastScore) {
    const float e = static_cast<float>(exp);
    const float l = static_cast<float>(lastScore);
    // Formed as integers, as the pieces were fitted; wide enough for any score.
    const float l3 = static_cast<float>(3LL * lastScore);
    const float l49 = static_cast<float>(49LL * lastScore);
    // At exp equal to lastScore the line reaches 0 and beyond it goes negative, so the share is
    // held at 0.01 or more.
    if (e > 0.9f * l) return std::max(0.01f, 10.0f - 10.0f * e / l);
    if (e > 0.5f * l) return 43.75f - 47.5f * e / l;
    if (e > 0.2f * l) return 53.333332f - 200.0f * e / l3;
    if (e > 0.05f * l) return 66.666664f - 400.0f * e / l3;
    if (e > 0.001f * l) return 80.408165f - 20000.0f * e / l49;
    float p = 100.0f - 20000.0f * e / l;
    Log::info("f==" + percentText(p));
    return p;
}

// Rounds to two decimals, then reads that back and prints the shortest form, which drops trailing
// zeros: 20.00 becomes "20" and 15.25 stays "15.25".
std::string RankLayer::percentText(float p) {
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.2f", static_cast<double>(p));
    float rounded = std::strtof(fixed, nullptr);
    char shortest[64];
    auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, rounded);
    return ec == std::errc() ? std::string(shortest, end) : std::string(fixed);
}

std::string RankLayer::topText(int exp, int lastScore) {
    // Without a positive last score there is nothing to measure against: the whole field.
    if (lastScore <= 0) return "TOP\n100%";
    // A negative exp counts as 0 and gives 100%. For exp 500 against a last score of 1000, the 0.5
    // test is strict and fails, so the next piece gives 53.33 - 33.33 and the text ends in "20%".
    return "TOP\n" + percentText(estimatePercent(std::max(0, exp), lastScore)) + "%";
}

std::shared_ptr<const Sprite> RankLayer::flagOf(const std::string& countryCode) const {
    if (!atlas_rank) return nullptr;
    // An empty or unlisted country code falls through to the "unknown" picture.
    if (auto s = countryCode.empty() ? nullptr : atlas_rank->getSprite(countryCode)) return s;
    return atlas_rank->getSprite("unknown");
}

void RankLayer::showList() {
    GameObject* content = list_content.get();
    // Cleared before the early return, so a failed call leaves no rank from an earlier answer;
    // index 0 stands for not ranked, as places count from 1.
    myRankData.reset();
    myRankIndex = 0;
    if (!content || demo_item.is_null()) {
        Log::error("RankLayer.showList: the template has no list_content or demo_item");
        return;
    }
    // A second answer replaces the rows of the first.
    for (auto& old : content->children())
        if (!old->isDestroyed()) GameObject::destroy(old.get());
    const std::string uid = deviceUid();
    for (size_t i = 0; i < rankList.size(); ++i) {
        const RankListData& row = rankList[i];
        const int p = static_cast<int>(i) + 1;
        // The first matching row wins if an id occurs twice. An empty device id is never matched,
        // since a row whose "uid" was missing also holds an empty one.
        if (!myRankData && !uid.empty() && row.uid == uid) {
            myRankData = row;
            myRankIndex = p;
        }
        // Goes on instead of breaking off: rows past the cap are not drawn, but the player's own
        // row may still be among them.
        if (p > kMaxRows) continue;
        GameObject* item = instantiateJson(demo_item, content, "rank list item");
        if (!item) continue;
        item->setActive(true);
        item->setName(row.uid);
        // The first place keeps the template's background, and a picture missing from the atlas
        // leaves the template's picture and tint together.
        if (p >= 2 && atlas_rank) {
            auto bg = atlas_rank->getSprite(p == 2 ? "item_bg_2" : p == 3 ? "item_bg_3" : "item_bg_4");
            // The first place's tint belongs to its own picture; the others are drawn as painted.
            if (Image* img = bg ? item->getComponent<Image>() : nullptr) {
                img->setSprite(bg);
                img->setColor({1, 1, 1, 1});
            }
        }
        // Places 1 to 3 keep the template's "index" text.
        if (p >= 4) {
            setTextAt(item, "index", std::to_string(p));
            // The medal marks the first three places only.
            if (GameObject* medal = item->find("medal")) medal->setActive(false);
        }
        // A row without a name shows the end of its id instead.
        setTextAt(item, "name", fitName(row.name.empty() ? lastTenOf(row.uid) : row.name));
        setTextAt(item, "score", std::to_string(row.score));
        setSpriteAt(item, "country", flagOf(row.country));
    }
    if (rankList.size() > static_cast<size_t>(kMaxRows))
        Log::info("RankLayer.showList: " + std::to_string(kMaxRows) + " of " + std::to_string(rankList.size()) +
                  " rows drawn");
}

// Reads myRankData and myRankIndex, so showList has to run first for a new answer.
void RankLayer::setMyRankInfo() {
    const int exp = PassTicketLayer::getStoredExp();
    if (GameObject* panel = trans_my_rank.get()) {
        // The list runs from first place down, so its last row holds the score to measure against;
        // an empty list passes 0, which topText turns into 100%.
        setTextAt(panel, "index",
                  myRankData ? std::to_string(myRankIndex)
                             : topText(exp, rankList.empty() ? 0 : rankList.back().score));
        setSpriteAt(panel, "country", flagOf(country));
        setTextAt(panel, "score", std::to_string(exp));
    }
    InputField* field = input_name.get();
    if (!field) return;
    std::string stored = LocalDataScript::getLocalData<std::string>("name", "");
    // The name in the ranking comes before the locally stored one, and the end of the device id
    // serves when both are empty.
    std::string name = myRankData && !myRankData->name.empty() ? myRankData->name
                       : !stored.empty()                       ? stored
                                                               : lastTenOf(deviceUid());
    // The field cuts to its own limit; what the player then keeps is stored as typed.
    field->setTextWithoutNotify(encode(withoutControls(name)));
}

}  // namespace bw
