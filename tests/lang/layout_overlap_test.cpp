// No two elements of a screen lie over each other unless the template says
// they may: siblings that are drawn must not overlap, and what sits on a card
// must stay on it. Every screen and every row or tile it copies into its
// lists is laid out at 720 x 1560 in every language; labels count by the text
// block the renderer draws, not their whole box, so a short word in a wide box
// takes only its own room. A sibling drawn first whose picture holds another
// whole is that one's backdrop, as a card is for its children. A node whose Rect says "mayOverlap" (a badge on a
// corner on purpose, a glow behind a button) is left be, with its "why".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScreenTexts.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/FontStack.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"
#include "profile/GameData.h"
#include "support/TestGame.h"
#include "util/LanguageComponent.h"
#include "util/LanguageManager.h"

using namespace bw;

namespace {

// Less than this many layout units of overlap is rounding, not a fault.
constexpr float kSlack = 1.0f;
// What a label the screen fills at run time (a song name, a count) is measured
// with, a three-digit count: its block starts where the real text starts.
const char* const kStandIn = "888";

struct Box {
    Vec2 lo{0, 0}, hi{0, 0};
    bool empty = true;

    void add(const Box& o) {
        if (o.empty) return;
        if (empty) {
            *this = o;
            return;
        }
        lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)};
        hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)};
    }
    Box clippedTo(const ClipRect& clip) const {
        if (empty || !clip.active) return *this;
        Box b{{std::max(lo.x, clip.lo.x), std::max(lo.y, clip.lo.y)},
              {std::min(hi.x, clip.hi.x), std::min(hi.y, clip.hi.y)},
              false};
        b.empty = b.hi.x <= b.lo.x || b.hi.y <= b.lo.y;
        return b;
    }
    // The overlap's width and height (negative when apart).
    Vec2 overlapWith(const Box& o) const {
        return {std::min(hi.x, o.hi.x) - std::max(lo.x, o.lo.x), std::min(hi.y, o.hi.y) - std::max(lo.y, o.lo.y)};
    }
    bool overlaps(const Box& o) const {
        Vec2 v = overlapWith(o);
        return !empty && !o.empty && v.x > kSlack && v.y > kSlack;
    }
    bool inside(const Box& o) const {
        return empty || (lo.x >= o.lo.x - kSlack && lo.y >= o.lo.y - kSlack && hi.x <= o.hi.x + kSlack &&
                         hi.y <= o.hi.y + kSlack);
    }
};

std::string show(const Box& b) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(b.lo.x) + "," + n(b.lo.y) + ")-(" + n(b.hi.x) + "," + n(b.hi.y) + ")";
}

bool mayOverlap(const GameObject* o) {
    const Rect* r = o->getComponent<Rect>();
    return r && r->mayOverlap;
}

class OverlapCheck {
public:
    explicit OverlapCheck(FontStack& fonts) : fonts_(fonts) {}

    // One line per fault under `root` in the current language. Hidden panels and
    // items are laid out as they show once opened; only siblings that show
    // together are compared.
    std::vector<std::string> faultsUnder(GameObject* root) {
        root_ = root;
        faults_.clear();
        walk(root, ClipRect{});
        return faults_;
    }

private:
    // The rectangle the node's rect covers on the canvas.
    static Box rectBox(const GameObject* o) {
        Box b;
        UiTree::boundsOf(o, Rect::canvasMatrixOf(o), b.lo, b.hi);
        b.empty = b.hi.x - b.lo.x <= 0 || b.hi.y - b.lo.y <= 0;
        return b;
    }

    // Whether the node draws a picture or a coloured rectangle of its own.
    static bool drawsImage(const GameObject* o) {
        const Image* img = o->getComponent<Image>();
        // An image naming a sprite shows nothing until the sprite is there.
        return img && img->enabled() && img->alpha() > 0 && (img->sprite() || img->spriteName.empty());
    }

    std::string shownText(const GameObject* o) const {
        if (const auto* lang = o->getComponent<LanguageComponent>()) return LanguageManager::getValueByKey(lang->key);
        const Text* t = o->getComponent<Text>();
        return t->text().empty() ? kStandIn : t->text();
    }

    // What the node itself draws: its image's rectangle, else its text's block.
    Box ownBox(const GameObject* o) const {
        if (drawsImage(o)) return rectBox(o);
        const Text* t = o->getComponent<Text>();
        if (!t || !t->enabled() || t->alpha() <= 0) return {};
        Box b;
        test::textBlockBounds(fonts_, o, shownText(o), b.lo, b.hi);
        b.empty = b.hi.x - b.lo.x <= 0 || b.hi.y - b.lo.y <= 0;
        return b;
    }

    // What the node and everything shown below it draws, inside what clips it.
    Box drawnBox(const GameObject* o, const ClipRect& clip) const {
        Box b = ownBox(o).clippedTo(clip);
        ClipRect inner = innerClip(o, clip);
        // What may overlap may also spill past its parent: it does not widen it.
        for (auto& ch : o->children())
            if (ch->activeSelf() && !mayOverlap(ch.get())) b.add(drawnBox(ch.get(), inner));
        return b;
    }

    static ClipRect innerClip(const GameObject* o, const ClipRect& clip) {
        if (!UiTree::clipsChildren(*o)) return clip;
        Box r = rectBox(o);
        return clip.narrowedTo(r.lo, r.hi);
    }

    // A sibling drawn earlier whose picture holds the other one whole is its
    // backdrop: the other sits on it as on a card.
    static bool isBackdrop(const GameObject* earlier, const Box& later) {
        return drawsImage(earlier) && later.inside(rectBox(earlier));
    }

    void walk(GameObject* o, const ClipRect& clip) {
        ClipRect inner = innerClip(o, clip);
        struct Shown {
            GameObject* node;
            Box box;
        };
        std::vector<Shown> kids;
        for (auto& ch : o->children())
            if (ch->activeSelf() && !mayOverlap(ch.get())) {
                Box b = drawnBox(ch.get(), inner);
                if (!b.empty) kids.push_back({ch.get(), b});
            }
        for (size_t i = 0; i < kids.size(); ++i)
            for (size_t j = i + 1; j < kids.size(); ++j)
                if (kids[i].box.overlaps(kids[j].box) && !isBackdrop(kids[i].node, kids[j].box)) {
                    Vec2 v = kids[i].box.overlapWith(kids[j].box);
                    faults_.push_back(test::pathBelow(kids[i].node, root_) + " " + show(kids[i].box) + " and " +
                                      kids[j].node->name() + " " + show(kids[j].box) + " overlap by " +
                                      std::to_string(static_cast<int>(v.x)) + "x" +
                                      std::to_string(static_cast<int>(v.y)));
                }
        // A card holds what is put on it.
        if (drawsImage(o)) {
            Box card = rectBox(o).clippedTo(clip);
            for (const Shown& k : kids)
                if (!k.box.inside(card))
                    faults_.push_back(test::pathBelow(k.node, root_) + " " + show(k.box) + " sticks out of its card " +
                                      show(card));
        }
        for (auto& ch : o->children()) walk(ch.get(), inner);
    }

    FontStack& fonts_;
    GameObject* root_ = nullptr;
    std::vector<std::string> faults_;
};

class LayoutOverlap : public ::testing::Test {
protected:
    LayoutOverlap() : fonts(game.engine().settings().get("font_dir")) {}
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        ASSERT_GT(fonts.fontCount(), 0u);
        canvas = GameObject::findGlobal("Canvas");
        ASSERT_NE(canvas, nullptr);
    }

    // Lays `root` out in every language; each fault once, with the languages it shows in.
    void checkEveryLanguage(GameObject* root, const std::string& name, std::map<std::string, std::string>& out) {
        OverlapCheck check(fonts);
        for (const std::string& code : LanguageManager::list_country()) {
            GameData::setLanguage(code);
            LanguageManager::refresh();
            for (const std::string& f : check.faultsUnder(root)) {
                std::string& langs = out[name + " " + f];
                langs += (langs.empty() ? "" : " ") + code;
            }
        }
    }

    test::TestGame game;
    FontStack fonts;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutOverlap, NoScreenOrListItemHasElementsOverEachOtherInAnyLanguage) {
    std::map<std::string, std::string> faults;
    size_t laidOut = 0;
    for (const std::string& path : test::screenTemplates()) {
        TemplatePtr tpl = Resources::get().loadTemplate(path);
        ASSERT_NE(tpl, nullptr) << path;
        std::vector<test::EmbeddedTemplate> parts = test::embeddedTemplates(tpl->root);
        parts.insert(parts.begin(), {path, tpl->root});
        for (const test::EmbeddedTemplate& part : parts) {
            GameObject* root = instantiateJson(part.node, canvas, part.name);
            ASSERT_NE(root, nullptr) << part.name;
            game.frames(1);  // the first frame, as the player first sees it
            checkEveryLanguage(root, part.name, faults);
            GameObject::destroy(root);
            game.frames(1);
            ++laidOut;
        }
    }
    EXPECT_GT(laidOut, test::screenTemplates().size());
    std::string report;
    for (const auto& [fault, langs] : faults) report += "\n  " + fault + " [" + langs + "]";
    EXPECT_TRUE(faults.empty()) << faults.size() << " overlaps:" << report;
}
