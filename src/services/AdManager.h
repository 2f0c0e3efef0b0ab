// Advertising entry point. Starts the mediation SDK once per process, carries the
// SDK's notices (which may arrive on the SDK's own threads) onto the game's frame,
// hands a rewarded result to the requesting screen on a frame, and books
// advertisement revenue into the profile.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/AdMediationService.h"

namespace bw {

class AttributionService;
class GameObject;

class AdManager : public Component {
public:
    using Callback = std::function<void(bool isWatchAdEnd)>;

    // The single object, once the scene made it.
    static AdManager* s_instance();

    // Starts the SDK once; later calls do nothing. Called when the device is not gated.
    static void init();
    // Whether init was asked for in this game (`isInited`).
    static bool initRequested();
    // Whether the SDK said it is ready (`isInitSuccess`).
    static bool isInitSuccess();
    // Books one impression's revenue: rounded to six decimals, logged as
    // "Ad_Impression_Revenue" and added to the stored "userAllRevenue". A revenue that
    // is not a number, negative or beyond any real impression is logged and not booked.
    static void addRevenue(const AdInfo& adInfo);
    // The SDK's revenue notice of any kind: the attribution record, then addRevenue.
    static void onAdRevenuePaid(const AdInfo& adInfo);
    // Opens the SDK's mediation debugger.
    static void showTest();

    // The tester's advertisement switch; on unless a tester turned it off.
    static bool isOpenAd();
    static void setOpenAd(bool on);
    // Whether adverts may be asked for: the device is not gated and the switch is on.
    static bool adsAllowed();

    // The SDK behind the calls (the desktop stand-in unless replaced).
    static AdMediationService& sdk();
    // Replaces the SDK for this game (tests, other platforms); before init.
    static void setSdk(std::unique_ptr<AdMediationService> sdk);
    static AttributionService& attribution();
    static void setAttribution(std::unique_ptr<AttributionService> service);
    // The configured attribution token of a milestone name ("" when none).
    static std::string attributionToken(const std::string& name);

    // A function that runs `fn` on the game's frame; safe to call from any thread
    // and after the game is gone (then nothing runs).
    static std::function<void(std::function<void()>)> mainThreadPoster();
    // Runs `fn` on a frame once `seconds` of unscaled time have passed.
    static void after(double seconds, std::function<void()> fn);
    // Parks a rewarded result; on the next frame `callback(isWatchAdEnd)` runs, unless
    // `screen` is gone by then.
    static void handOver(GameObject* screen, Callback callback, bool isWatchAdEnd, const std::string& from,
                         const std::string& scene);

    // Logs the analytics event once ever, remembered under the stored key.
    static void logOnce(const std::string& storedKey, const std::string& event,
                        const std::map<std::string, std::string>& params = {});
    // Adds one to a stored counter; answers the new count.
    static int countUp(const std::string& storedKey);
    // Whether a displayed count is one the attribution service and analytics hear of.
    static bool isMilestone(int count);
    // Seconds to wait before loading again after `reqFailCount` failures in a row.
    static double retryDelay(int reqFailCount);

    // Unscaled seconds of the advertising services' own clock.
    static double clock();
    // The platform's focus notice: a full-screen advertisement takes the focus while it
    // plays and gives it back when it closes, so a show still waiting for its closing
    // notice when the game has the focus back and nothing is on screen is given up.
    static void onApplicationFocus(bool hasFocus);
    // When the focus last came back (clock()), or -1 when it never went.
    static double focusRegainedAt();

    // One frame of the advertising services: notices, timers, the SDK, hand-overs.
    static void tick(float unscaledDt);

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;
};

}  // namespace bw
