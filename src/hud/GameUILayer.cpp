// GameUILayer: life cycle, template fields, judgements and point pop-ups.
#include "hud/GameUILayer.h"

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/TimerSlot.h"
#include "gameplay/BlockType.h"
#include "gameplay/GameLayer.h"
#include "hud/RunScreenFields.h"
#include "hud/TapPulse.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace bw {

namespace {

// The y of kPopupStart and kPopupEndY belong together: a pop-up rises from -60 to -38, 22 units,
// while it fades over the same kPopupSeconds.
constexpr Color kPopupColor{0, 1, 1, 1};
constexpr Vec3 kPopupStart{-100, -60, 0};
constexpr float kPopupEndY = -38;
constexpr float kPopupSeconds = 0.5f;
constexpr float kGradeTopOffset = -154;

// Gives the node's button exactly one listener. A missing node or button is logged and skipped, so
// a template lacking one panel button still gets the others bound.
void bind(GameObject* node, std::function<void()> fn) {
    Button* b = node ? node->getComponent<Button>() : nullptr;
    if (!b) {
        Log::error("GameUILayer: no button on " + std::string(node ? node->name() : "a missing node"));
        return;
    }
    // Clearing first means that binding again replaces the handler; otherwise one click would run
    // it twice.
    b->removeAllListeners();
    b->addListener(std::move(fn));
}

// An empty parent handle gives null, which bind reports as "a missing node".
GameObject* childOf(const Ref<GameObject>& parent, const std::string& path) {
    return parent ? parent->find(path) : nullptr;
}

}  // namespace

void GameUILayer::describe(Fields<GameUILayer>& f) {
    f.ref("panel_relive", &GameUILayer::panel_relive)
        .ref("panel_pause", &GameUILayer::panel_pause)
        .ref("panel_doubleClickGuide", &GameUILayer::panel_doubleClickGuide)
        .ref("panel_zhuanpan", &GameUILayer::panel_zhuanpan)
        .ref("Text_score", &GameUILayer::Text_score)
        .ref("text_combo", &GameUILayer::text_combo)
        .ref("bloodBar", &GameUILayer::bloodBar)
        .ref("progressBg", &GameUILayer::progressBg)
        .ref("progressFront", &GameUILayer::progressFront)
        .ref("trans_fever_bg", &GameUILayer::trans_fever_bg)
        .ref("img_fever_front", &GameUILayer::img_fever_front)
        .ref("img_jump_M_Effect", &GameUILayer::img_jump_M_Effect)
        .ref("obj_finish", &GameUILayer::obj_finish)
        .ref("btn_pause", &GameUILayer::btn_pause)
        .ref("img_reliveRestTime", &GameUILayer::img_reliveRestTime)
        .ref("img_timer_progress", &GameUILayer::img_timer_progress)
        .ref("text_progress1", &GameUILayer::text_progress1)
        .ref("text_progress2", &GameUILayer::text_progress2)
        .add("reliveNeedTime", &GameUILayer::reliveNeedTime);
    // The position in this list is the grade that showGrade looks up, so the order in the template
    // matters.
    refList(f, "list_pinzhi", &GameUILayer::list_pinzhi);
}

GameUILayer* GameUILayer::s_instance() { return instanceOf<GameUILayer>(); }

void GameUILayer::awake() {
    registerInstance(this);
    // Two separate slots, because each countdown is cancelled on its own: ending the lesson must
    // not stop the revive clock, nor the other way round.
    reliveTimer_ = gameObject()->addComponent<TimerSlot>();
    lessonTimer_ = gameObject()->addComponent<TimerSlot>();
    bindButtons();
}

// Enabling can happen many times, but the set-up may run only once: firstActive moves "top"
// relative to where it stands, so a second pass would add the notch height again.
void GameUILayer::onEnable() {
    if (firstActiveDone_) return;
    firstActiveDone_ = true;
    firstActive();
}

void GameUILayer::onDestroy() { unregisterInstance(this); }

void GameUILayer::firstActive() {
    // The score text's first child is its own art; the rest are the pop-ups.
    list_getScoreJump.clear();
    if (GameObject* score = Text_score ? Text_score->gameObject() : nullptr) {
        // Starts at 1 to leave the score's own art alone. Every other child is switched off, and
        // those with a Text join the pool, where inactive means free.
        for (int i = 1; i < score->childCount(); ++i) {
            GameObject* c = score->child(i);
            if (Text* t = c->getComponent<Text>()) list_getScoreJump.push_back(Ref<Text>(t));
            c->setActive(false);
        }
    }
    GlobalComponent* global = GlobalComponent::s_instance();
    float notch = global ? global->liuhaiHeight : 0.0f;
    for (const Ref<Image>& img : list_pinzhi)
        if (img) img->transform().setLocalPosition({0, notch + kGradeTopOffset, 0});
    if (notch > 0) {
        // With a notch of 80 and "top" at y 0, the row ends at y -80. Without a notch the
        // template's layout is left as it is.
        if (GameObject* top = gameObject()->find("top")) {
            Vec3 p = top->transform().localPosition();
            top->transform().setLocalPosition({p.x, p.y - notch, p.z});
        }
    }
    // The markers are looked up by their template names now because setStarProgress renames them
    // later. The handles stay good after that, so a second layout still reaches them.
    for (int i = 0; i < 3; ++i)
        starMarkers_[static_cast<size_t>(i)] = childOf(progressBg, "star" + std::to_string(i + 1));
    showComboPlate();
}

void GameUILayer::showComboPlate() {
    if (!text_combo) return;
    // Follows the text as it is at this moment, so it has to be called after each change of the
    // combo line.
    if (Image* plate = text_combo->gameObject()->getComponent<Image>()) plate->setEnabled(!text_combo->text().empty());
}

void GameUILayer::bindButtons() {
    // The listeners hold a handle instead of the bare pointer, so a click that arrives after the
    // HUD is destroyed finds null and does nothing.
    Ref<GameUILayer> self(this);
    auto call = [self](void (GameUILayer::*op)()) {
        return [self, op] {
            if (GameUILayer* me = self.get()) (me->*op)();
        };
    };
    // Checked beforehand, so a template without a pause button is not logged as an error; the
    // panel buttons below are.
    if (btn_pause) bind(btn_pause.get(), call(&GameUILayer::onClickPause));
    bind(childOf(panel_pause, "btn_continue"), call(&GameUILayer::onClickContinue));
    bind(childOf(panel_pause, "btn_home"), call(&GameUILayer::onClickExit));
    bind(panel_doubleClickGuide.get(), call(&GameUILayer::onClickDoubleGuide));
    // The lesson's finger taps twice, then rests.
    if (panel_doubleClickGuide) TapPulse::start(panel_doubleClickGuide->find("hand/pulse"), 2);
    bind(childOf(panel_relive, "btn_relive"), call(&GameUILayer::onClickRelive));
    bind(childOf(panel_relive, "btn_noRelive"), call(&GameUILayer::onClickNoRelive));
}

// Scaling to zero leaves the object's active flag untouched, unlike setActive(false).
void GameUILayer::init() { gameObject()->transform().setLocalScale({0, 0, 0}); }

void GameUILayer::close() { GameObject::destroy(gameObject()); }

// The level judges first and this method only shows the answer. A row block updates the combo line
// and may show a grade; any other block gives just the points pop-up.
void GameUILayer::showHitPinZhi(const MissBlockData& missBlockData, int _comboCount, const std::string& from) {
    GameLayer* level = GameLayer::s_instance();
    if (!level) {
        Log::warn("GameUILayer.showHitPinZhi: no run to score (" + from + ")");
        return;
    }
    RowJudgement j = level->judgeRow(missBlockData, _comboCount);
    if (isRowBlock(missBlockData.blockType)) {
        // The total comes from the judgement and not from the _comboCount passed in, which is only
        // input to judgeRow.
        comboCount = j.comboTotal;
        if (text_combo) text_combo->setText("Combo x" + std::to_string(comboCount));
        showComboPlate();
        // A negative grade means there is no grade picture to show for this row.
        if (j.grade >= 0) showGrade(j.grade);
    }
    // Read after judgeRow, so the score text shows the level's state after this judgement.
    showScorePopup(j.points, level->score);
}

// Shows one grade picture and hides the rest, so that two quick judgements never overlap. A grade
// outside the list is ignored.
void GameUILayer::showGrade(int grade) {
    if (grade < 0 || grade >= static_cast<int>(list_pinzhi.size())) return;
    for (size_t i = 0; i < list_pinzhi.size(); ++i) {
        if (static_cast<int>(i) == grade) continue;
        // Paused before the scale is zeroed, since a sequence still running would write its own
        // scale over it and bring the old grade back.
        if (i < list_seq_pinzhi_combo.size()) list_seq_pinzhi_combo[i].pause();
        if (Image* other = list_pinzhi[i].get()) other->transform().setLocalScale({0, 0, 0});
    }
    Image* img = list_pinzhi[static_cast<size_t>(grade)].get();
    if (!img) return;
    GameObject* obj = img->gameObject();
    obj->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    // One sequence per grade, kept between judgements. The first showing builds it: 0.8 up to 1.2
    // in 0.2 s, back to 1.0 in 0.1 s, then hidden, 0.3 s in total. Later showings restart it.
    TweenSequence& seq = list_seq_pinzhi_combo[static_cast<size_t>(grade)];
    if (seq.isActive()) {
        seq.restart();
    } else {
        // The sequence outlives this call, so its last step goes through a handle that may have
        // become empty.
        Ref<GameObject> target(obj);
        seq = Tween::sequence();
        seq.append(Tween::scale(obj, 1.2f, 0.2f).setEase(Ease::OutSine))
            .append(Tween::scale(obj, 1.0f, 0.1f).setEase(Ease::InSine))
            .appendCallback([target] {
                if (GameObject* o = target.get()) o->transform().setLocalScale({0, 0, 0});
            });
        // Kept after it ends, so the next judgement of this grade restarts it.
        seq.setAutoKill(false);
    }
    // Only the top grade has this extra effect node.
    if (grade == 3) {
        // Switching the effect off and on starts it again.
        if (GameObject* fx = obj->find("UI_perfect+")) {
            fx->setActive(false);
            fx->setActive(true);
        }
    }
}

// Takes the first inactive pop-up of the pool. When all are still in flight, the front one is cut
// short and used again, so the pool never grows.
void GameUILayer::showScorePopup(int points, int score) {
    if (Text_score) Text_score->setText(std::to_string(score));
    if (list_getScoreJump.empty()) return;
    Text* popup = nullptr;
    for (const Ref<Text>& t : list_getScoreJump) {
        if (t && !t->gameObject()->activeSelf()) {
            popup = t.get();
            break;
        }
    }
    if (!popup) popup = list_getScoreJump.front().get();
    if (!popup) return;
    GameObject* obj = popup->gameObject();
    // The move runs on the object and the fade on the text, so both targets are cleared. A
    // leftover move would otherwise finish during the new showing and switch the pop-up off early.
    Tween::killAll(obj);
    Tween::killAll(popup);
    obj->setActive(true);
    // An earlier fade left the alpha at 0; this makes the text opaque again.
    popup->setColor(kPopupColor);
    obj->transform().setLocalPosition(kPopupStart);
    popup->setText("+" + std::to_string(points));
    Ref<GameObject> target(obj);
    Tween::fade(popup, 0.0f, kPopupSeconds);
    // Switching the object off is what returns the pop-up to the pool for the search above.
    Tween::localMoveY(obj, kPopupEndY, kPopupSeconds).onComplete([target] {
        if (GameObject* o = target.get()) o->setActive(false);
    });
}

}  // namespace bw
