#include "platform/sdk/DesktopAdMediation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdTimerThread.h"

namespace bw {
namespace {

constexpr const char* kNetwork = "HouseAds";

// A value that is not finite gives the fallback, while a finite one outside the range is pulled
// in: 1.7 becomes 1 and -0.2 becomes 0.
double rate(const Settings& s, const char* name, double fallback) {
    double v = s.getDouble(name, fallback);
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : fallback;
}

// Unlike a rate, a negative time is replaced by the fallback, not clamped to 0. Long times are cut
// to an hour, so 5000 becomes 3600.
double seconds(const Settings& s, const char* name, double fallback) {
    double v = s.getDouble(name, fallback);
    return std::isfinite(v) && v >= 0 ? std::min(v, 3600.0) : fallback;
}

// Rounds to whole percent for the debugger panel: 0.25 reads "25 %".
std::string percent(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f %%", r * 100);
    return buf;
}

}  // namespace

// The switch has no default label; Unspecified and any value outside the enum both reach the final
// return.
const char* adErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case AdErrorCode::InvalidConfiguration: return "InvalidConfiguration";
        case AdErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

DesktopAdSettings DesktopAdSettings::fromSettings(const Settings& s, bool headless) {
    DesktopAdSettings d;
    d.fillRate = rate(s, "ad_fill_rate", d.fillRate);
    d.failRate = rate(s, "ad_fail_rate", d.failRate);
    d.displayFailRate = rate(s, "ad_display_fail_rate", d.displayFailRate);
    d.loadSeconds = seconds(s, "ad_load_seconds", d.loadSeconds);
    d.videoSeconds = seconds(s, "ad_video_seconds", d.videoSeconds);
    d.dropNoticeRate = rate(s, "ad_drop_notices", d.dropNoticeRate);
    // Passed on as configured, bad values included: booking revenue is the game's call.
    d.revenue = s.getDouble("ad_revenue", d.revenue);
    d.timerThread = !headless;
    return d;
}

// The generator is seeded from the settings, so the same seed and the same order of loads and
// shows give the same outcomes.
DesktopAdMediation::DesktopAdMediation(DesktopAdSettings settings) : settings_(settings), rng_(settings.seed) {
    if (settings_.timerThread) timer_ = std::make_unique<AdTimerThread>();
}

// The timer goes before the other members because its queued tasks capture this object and use the
// units, mutex and notices.
DesktopAdMediation::~DesktopAdMediation() { timer_.reset(); }

// The kind is part of the key, so one id used for two kinds makes two units: "0:abc" is rewarded
// and "2:abc" is a banner.
std::string DesktopAdMediation::keyOf(Kind kind, const std::string& id) {
    return std::to_string(static_cast<int>(kind)) + ":" + id;
}

const char* DesktopAdMediation::formatOf(Kind kind) {
    switch (kind) {
        case Kind::Rewarded: return "REWARDED";
        case Kind::Interstitial: return "INTER";
        case Kind::Banner: return "BANNER";
    }
    return "";
}

AdInfo DesktopAdMediation::infoOf(Kind kind, const std::string& id, const std::string& placement) const {
    AdInfo info;
    info.revenue = settings_.revenue;
    info.networkName = kNetwork;
    info.adUnitIdentifier = id;
    info.placement = placement;
    info.format = formatOf(kind);
    return info;
}

// Returns a copy so the caller can invoke the notices without holding m_. The mutex is not
// recursive, so a notice that asked for a new load while it was held would deadlock.
AdNotices DesktopAdMediation::noticesOf(Kind kind) const {
    std::lock_guard<std::mutex> lock(m_);
    switch (kind) {
        case Kind::Rewarded: return rewarded_;
        case Kind::Interstitial: return interstitial_;
        case Kind::Banner: return banner_;
    }
    return {};
}

// With a timer the function runs on its thread; without one it waits in tasks_ until pump() has
// advanced clock_ by the delay. Even a delay of 0 does not run inside this call on the pump()
// path.
void DesktopAdMediation::schedule(double delay, std::function<void()> fn) {
    if (timer_)
        timer_->post(delay, std::move(fn));
    else
        tasks_.push_back({clock_ + delay, std::move(fn)});
}

void DesktopAdMediation::setSdkKey(const std::string& key) {
    hasKey_ = !key.empty();
    // The stand-in needs no key; a real deployment does, so say when it is missing (never what it is).
    if (!hasKey_) Log::warn("DesktopAdMediation: no SDK key is set; serving house advertisements only");
}

void DesktopAdMediation::initialize(std::function<void()> initialized) {
    // Start-up takes at most 0.2 s: a load time of 1 gives 0.2, and a load time of 0.05 gives
    // 0.05. The flag is set before the callback, so the callback already sees the service as
    // initialized.
    schedule(std::min(settings_.loadSeconds, 0.2), [this, initialized = std::move(initialized)] {
        initialized_ = true;
        if (initialized) initialized();
    });
}

void DesktopAdMediation::setRewardedNotices(AdNotices n) {
    std::lock_guard<std::mutex> lock(m_);
    rewarded_ = std::move(n);
}
void DesktopAdMediation::setInterstitialNotices(AdNotices n) {
    std::lock_guard<std::mutex> lock(m_);
    interstitial_ = std::move(n);
}
void DesktopAdMediation::setBannerNotices(AdNotices n) {
    std::lock_guard<std::mutex> lock(m_);
    banner_ = std::move(n);
}

void DesktopAdMediation::load(Kind kind, const std::string& id) {
    std::string key = keyOf(kind, id);
    int serial;
    {
        std::lock_guard<std::mutex> lock(m_);
        // The first load of an id creates its unit here, in the idle state.
        Unit& u = units_[key];
        u.kind = kind;
        u.id = id;
        // One load at a time; a loaded advertisement waits to be shown.
        if (u.state != State::Idle) return;
        u.state = State::Loading;
        // The number ties the queued finish to this load; finishLoad() drops a finish whose number
        // is no longer the unit's current one.
        serial = ++u.serial;
    }
    // Queued after the lock is released, with the key and not a reference to the unit, which is
    // looked up again when the load ends.
    schedule(settings_.loadSeconds, [this, key, serial] { finishLoad(key, serial); });
}

void DesktopAdMediation::finishLoad(const std::string& key, int serial) {
    Kind kind;
    std::string id;
    AdError error;
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = units_.find(key);
        // Ignores a finish for an unknown unit, an older load or a unit that has left the loading
        // state, so one load gives at most one result.
        if (it == units_.end() || it->second.serial != serial || it->second.state != State::Loading) return;
        Unit& u = it->second;
        kind = u.kind;
        id = u.id;
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        // The fill roll is made only when the failure roll passes, so the rates multiply. With
        // failRate 0.2 and fillRate 0.5, about 20 % of loads end in a network error, 40 % in no
        // fill and 40 % ready.
        if (roll(rng_) < settings_.failRate) {
            error = {AdErrorCode::NetworkError, "the house advertisement server could not be reached"};
        } else if (roll(rng_) >= settings_.fillRate) {
            error = {AdErrorCode::NoFill, "no advertisement to serve"};
        } else {
            ok = true;
        }
        // The state is settled before any notice goes out, so a handler can already show the
        // loaded unit, or load again after a failure.
        u.state = ok ? State::Ready : State::Idle;
    }
    AdNotices n = noticesOf(kind);
    if (ok) {
        if (n.loaded) n.loaded(id, infoOf(kind, id, ""));
        return;
    }
    if (n.loadFailed) n.loadFailed(id, error);
    // Banners retry by themselves, as a real SDK's do; full-screen units wait for the game.
    if (kind == Kind::Banner) schedule(kBannerRetrySeconds, [this, kind, id] { load(kind, id); });
}

bool DesktopAdMediation::isReady(Kind kind, const std::string& id) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = units_.find(keyOf(kind, id));
    return it != units_.end() && it->second.state == State::Ready;
}

void DesktopAdMediation::loadRewarded(const std::string& id) { load(Kind::Rewarded, id); }
bool DesktopAdMediation::isRewardedReady(const std::string& id) const { return isReady(Kind::Rewarded, id); }
void DesktopAdMediation::showRewarded(const std::string& id, const std::string& placement) {
    show(Kind::Rewarded, id, placement);
}
void DesktopAdMediation::loadInterstitial(const std::string& id) { load(Kind::Interstitial, id); }
bool DesktopAdMediation::isInterstitialReady(const std::string& id) const { return isReady(Kind::Interstitial, id); }
void DesktopAdMediation::showInterstitial(const std::string& id, const std::string& placement) {
    show(Kind::Interstitial, id, placement);
}

bool DesktopAdMediation::dropsClose() {
    // No roll unless asked for: the random sequence of every other setting stays as it was.
    if (settings_.dropNoticeRate <= 0) return false;
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    if (roll(rng_) >= settings_.dropNoticeRate) return false;
    Log::info("DesktopAdMediation: this show's closing notice will be lost (ad_drop_notices)");
    return true;
}

void DesktopAdMediation::show(Kind kind, const std::string& id, const std::string& placement) {
    std::string key = keyOf(kind, id);
    AdError error;
    bool ok = false;
    bool dropClose = false;
    {
        std::lock_guard<std::mutex> lock(m_);
        dropClose = dropsClose();
        auto it = units_.find(key);
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        if (overlay_.isOpen()) {
            error = {AdErrorCode::FullscreenAdAlreadyShowing, "another advertisement is on screen"};
        } else if (it == units_.end() || it->second.state != State::Ready) {
            error = {AdErrorCode::FullscreenAdNotReady, "no advertisement is loaded"};
        } else if (roll(rng_) < settings_.displayFailRate) {
            error = {AdErrorCode::Unspecified, "the house video could not be played"};
            it->second.state = State::Idle;
        } else {
            it->second.state = State::Showing;
            it->second.placement = placement;
            it->second.dropClose = dropClose;
            ok = true;
        }
    }
    AdNotices n = noticesOf(kind);
    AdInfo info = infoOf(kind, id, placement);
    if (!ok) {
        if (n.displayFailed && !dropClose) n.displayFailed(id, error, info);
        return;
    }
    showingKey_ = key;
    overlay_.open(kind == Kind::Rewarded, static_cast<float>(settings_.videoSeconds));
    if (n.displayed) n.displayed(id, info);
    if (n.revenuePaid) n.revenuePaid(id, info);
}

void DesktopAdMediation::pumpOverlay(float dt) {
    if (showingKey_.empty()) return;
    AdVideoOverlay::Events ev = overlay_.tick(dt);
    Kind kind;
    std::string id, placement;
    bool dropClose = false;
    {
        std::lock_guard<std::mutex> lock(m_);
        auto it = units_.find(showingKey_);
        if (it == units_.end()) return;
        kind = it->second.kind;
        id = it->second.id;
        placement = it->second.placement;
        dropClose = it->second.dropClose;
        if (ev.closed || !overlay_.isOpen()) it->second.state = State::Idle;
    }
    AdNotices n = noticesOf(kind);
    AdInfo info = infoOf(kind, id, placement);
    if (ev.clicked && n.clicked) n.clicked(id, info);
    if (ev.finished && kind == Kind::Rewarded && n.rewardReceived) n.rewardReceived(id, info);
    if (ev.closed || !overlay_.isOpen()) {
        showingKey_.clear();
        if (n.hidden && !dropClose) n.hidden(id, info);
    }
}

void DesktopAdMediation::createBanner(const std::string& id, BannerPosition position) {
    if (bannerCreated_) return;
    bannerCreated_ = true;
    bannerId_ = id;
    bannerView_.create(position == BannerPosition::BottomCenter, settings_.houseIcon);
    load(Kind::Banner, id);
}

void DesktopAdMediation::setBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) {
    // Other keys are ignored, and any value but the exact text "true" turns adaptive sizing off.
    if (key == "adaptive_banner") bannerView_.setAdaptive(value == "true");
}

void DesktopAdMediation::setBannerBackgroundColor(const std::string&, Color color) { bannerView_.setBackground(color); }

// Records the wish only; pumpBanner() applies it on a later pump. It starts as true, so a loaded
// banner appears without this call, and a hide made before creation still holds.
void DesktopAdMediation::showBanner(const std::string&) { bannerWanted_ = true; }
void DesktopAdMediation::hideBanner(const std::string&) { bannerWanted_ = false; }

void DesktopAdMediation::pumpBanner(float dt) {
    if (!bannerCreated_) return;
    bool loaded = isReady(Kind::Banner, bannerId_);
    bool on = loaded && bannerWanted_;
    if (on != bannerView_.visible()) bannerView_.setVisible(on);
    if (!on) {
        // Viewing time must be unbroken: 0.6 s on screen, a hide, then another 0.6 s does not
        // reach the 1 s needed.
        bannerVisibleFor_ = 0;
        return;
    }
    bannerVisibleFor_ += dt;
    // Frames of 0.25 s pay on the fourth visible one, when the sum reaches 1. The paid flag keeps
    // later frames from paying again.
    if (bannerPaid_ || bannerVisibleFor_ < kBannerViewableSeconds) return;
    bannerPaid_ = true;
    AdNotices n = noticesOf(Kind::Banner);
    if (n.revenuePaid) n.revenuePaid(bannerId_, infoOf(Kind::Banner, bannerId_, ""));
}

void DesktopAdMediation::showMediationDebugger() {
    debugger_.open(debuggerLines());
    debuggerRefreshAt_ = clock_ + 0.5;
}

std::vector<std::string> DesktopAdMediation::debuggerLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK: ") + (initialized_ ? "initialised" : "starting"));
    lines.push_back(std::string("SDK key: ") + (hasKey_ ? "set" : "missing"));
    lines.push_back(std::string("Network: ") + kNetwork + " (desktop house advertisements)");
    lines.push_back("");
    auto stateText = [](State s) {
        switch (s) {
            case State::Idle: return "idle";
            case State::Loading: return "loading";
            case State::Ready: return "ready";
            case State::Showing: return "showing";
        }
        return "";
    };
    {
        std::lock_guard<std::mutex> lock(m_);
        for (auto& [key, u] : units_) {
            const char* name = u.kind == Kind::Rewarded       ? "Rewarded"
                               : u.kind == Kind::Interstitial ? "Interstitial"
                                                              : "Banner";
            lines.push_back(std::string(name) + " unit (" + (u.id.empty() ? "id missing" : "id set") +
                            "): " + stateText(u.state));
        }
    }
    lines.push_back("");
    lines.push_back("Fill rate " + percent(settings_.fillRate) + ", load failures " + percent(settings_.failRate) +
                    ", show failures " + percent(settings_.displayFailRate));
    char buf[96];
    std::snprintf(buf, sizeof buf, "Load %.1f s, video %.1f s", settings_.loadSeconds, settings_.videoSeconds);
    lines.push_back(buf);
    std::snprintf(buf, sizeof buf, "Revenue per impression: %.4f USD", settings_.revenue);
    lines.push_back(buf);
    lines.push_back(std::string("Notices from: ") + (timer_ ? "a worker thread" : "the frame"));
    return lines;
}

void DesktopAdMediation::pump(float dt) {
    // A bad or negative step counts as 0, so the clock never runs backwards; tasks already due
    // still run.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // The banner is placed from what earlier frames decided, so the game's answer to a
    // load notice (hiding it) lands before the strip is ever drawn.
    pumpBanner(dt);
    clock_ += dt;
    std::vector<Task> due;
    std::vector<Task> keep;
    // Splits the queue before running anything, because a task may call schedule() and grow tasks_
    // during the loop; such a task waits for a later pump. The small tolerance absorbs rounding in
    // the summed frame times. Due tasks run in the order they were queued, not by due time.
    for (auto& t : tasks_) (t.due <= clock_ + 1e-9 ? due : keep).push_back(std::move(t));
    tasks_ = std::move(keep);
    for (auto& t : due) {
        // Caught per task, so one throwing notice does not stop the remaining tasks or the
        // overlay.
        try {
            t.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("DesktopAdMediation.pump: ") + e.what());
        }
    }
    pumpOverlay(dt);
    // The text is rebuilt at most every half second of pumped time, not every frame.
    if (debugger_.isOpen() && clock_ >= debuggerRefreshAt_) {
        debugger_.refresh(debuggerLines());
        debuggerRefreshAt_ = clock_ + 0.5;
    }
    debugger_.tick();
}

}  // namespace bw
