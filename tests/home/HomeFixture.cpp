/*
 * Brings a headless game to its home screen and gives tests a way to read back what it did. The
 * constructor's order carries the work: log capture first, then the game, the recording analytics
 * service, the seeded values, the boot and the wait for the home screen. The readers then work on
 * the captured log, the analytics queue and the live object tree.
 */
#include "HomeFixture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AnalyticsUtil.h"

namespace bw::test {

HomeFixture::HomeFixture(Seed seed, TestGameOptions o) {
    sink_ = Log::addSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
    tg_ = std::make_unique<TestGame>(o);
    auto a = std::make_unique<FakeAnalytics>();
    // Ownership moves to AnalyticsUtil on the next line; this plain pointer is kept for reading
    // and is valid only while that service stays installed.
    analytics_ = a.get();
    AnalyticsUtil::setService(std::move(a));
    // The store exists once the game is constructed, and boot reads it, so seeding fits only
    // between the two. An empty function is skipped because calling it would throw.
    if (seed) seed(tg_->engine().store());
    tg_->boot();
    tg_->runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 900);
    tg_->frames(2);  // the home screen's first frame
}

HomeFixture::~HomeFixture() {
    // The game goes first so that lines logged during its shutdown still have a sink. The sink
    // writes to log_, so it must be removed before the members are destroyed.
    tg_.reset();
    Log::removeSink(sink_);
}

float HomeFixture::dt() const { return 1.0f / static_cast<float>(tg_->engine().options().fps); }

bool HomeFixture::waitListFilled(int maxFrames) {
    return tg_->runUntil(
        [] {
            MainLayerScript* h = MainLayerScript::s_instance();
            return h && h->blockTouch && !h->blockTouch->activeSelf() && h->list_waitAddSong.empty();
        },
        maxFrames);
}

const std::vector<std::string>& HomeFixture::sent() {
    // Drains the queue so that waiting items are counted too. The cap keeps a queue that doesn't
    // empty from hanging the test.
    for (int i = 0; i < 10000 && AnalyticsUtil::initState() && AnalyticsUtil::waitingCount() > 0; ++i)
        AnalyticsUtil::update();
    return analytics_->sent;
}

int HomeFixture::countSent(const std::string& prefix) {
    const auto& s = sent();
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; }));
}

int HomeFixture::logged(const std::string& part) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

int HomeFixture::openScreens(const std::string& name) {
    GameObject* layer = GameObject::findGlobal("Canvas_High/Layer");
    GameObject* canvas = GameObject::findGlobal("Canvas");
    int n = 0;
    for (GameObject* parent : {layer, canvas}) {
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            GameObject* c = parent->child(i);
            // Destroyed objects can still hang under their parent for a while, so they are left
            // out of the count.
            if (!c->isDestroyed() && c->name() == name) ++n;
        }
    }
    return n;
}

std::vector<std::string> HomeFixture::rowNames() const {
    std::vector<std::string> out;
    MainLayerScript* h = MainLayerScript::s_instance();
    GameObject* content = h ? h->songListContent.get() : nullptr;
    for (int i = 0; content && i < content->childCount(); ++i)
        if (!content->child(i)->isDestroyed()) out.push_back(content->child(i)->name());
    return out;
}

}  // namespace bw::test
