/*
 * Checks the device queries and the vibration behind PlatformUtil, for desktop and Android,
 * without a phone. PlatformUtil holds one current instance: a new TestGame starts with the desktop
 * one, and the Android tests replace it with a Platform_Android built on NullAndroidTools or
 * FakeTools. A query passes through that bridge to the tools, and where they give no answer the
 * bridge returns a fixed fall-back. The game has to exist first, then the instance is set and init
 * is run, and only then do the queries follow.
 */
#include <gtest/gtest.h>

#include <optional>

#include "frame/TimerUtil.h"
#include "platform/core/Log.h"
#include "platform/device/NullAndroidTools.h"
#include "profile/GameData.h"
#include "services/Platform_Android.h"
#include "services/Platform_PC.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// A tools class that answers like a phone, or fails every call when told to.
struct FakeTools : AndroidTools {
    bool toolsClass = true, playerClass = true, activity = true, fail = false;
    int vibrations = 0, lastMs = 0;
    // Its address serves as the activity handle, so vibrate can tell that the bridge passed on
    // this fake's own activity and not an empty or foreign one.
    int token = 0;

    bool openToolsClass(const std::string& name) override {
        return toolsClass && name == "orvanth.mylibrary.AndroidTools";
    }
    bool hasPlayerClass() override { return playerClass; }
    AndroidActivity currentActivity() override { return activity ? AndroidActivity{&token} : AndroidActivity{}; }
    bool vibrate(AndroidActivity a, int ms) override {
        if (fail || a.handle != &token) return false;
        ++vibrations;
        lastMs = ms;
        return true;
    }
    // One place where `fail` turns the optional answers into nullopt, the sign that a call did not
    // work.
    template <class T>
    std::optional<T> answer(T v) {
        return fail ? std::nullopt : std::optional<T>(v);
    }
    std::optional<int64_t> getTotalRam(AndroidActivity) override { return answer<int64_t>(3000000000LL); }
    std::optional<std::string> getCountryZipCode(AndroidActivity) override { return answer<std::string>("VN"); }
    std::optional<std::string> getCPUInfo() override { return answer<std::string>("8-2400000"); }
    std::optional<std::string> getDeviceModel() override { return answer<std::string>("Pixel 7"); }
    std::optional<int> getApiLevel() override { return answer(33); }
    bool getREADPHONESTATE(AndroidActivity) override { return !fail; }
    std::optional<bool> checkREADPHONESTATE(AndroidActivity) override { return answer(true); }
    std::optional<bool> isBlueToothHeadConnected() override { return answer(true); }
};

// Both pointers are borrowed: PlatformUtil owns the bridge and the bridge owns the tools, so they
// hold only until another instance is set.
struct AndroidBridge {
    FakeTools* tools;
    Platform_Android* bridge;
};

// The raw pointers are taken before each move gives the object away. init runs last, on the
// instance just set, so a LogCapture created after this call does not see what init logs.
AndroidBridge installAndroid(std::unique_ptr<FakeTools> tools) {
    FakeTools* raw = tools.get();
    auto p = std::make_unique<Platform_Android>(std::move(tools));
    Platform_Android* bridge = p.get();
    PlatformUtil::setInstance(std::move(p));
    PlatformUtil::getInstance().init();
    return {raw, bridge};
}

}  // namespace

TEST(PlatformPC, DesktopAnswers) {
    test::TestGame g;
    PlatformUtil& p = PlatformUtil::getInstance();
    EXPECT_NE(dynamic_cast<Platform_PC*>(&p), nullptr);
    LogCapture log;
    p.init();
    EXPECT_TRUE(log.contains("Platform_PC.init"));
    // The shared value stays 0 until getTotalRam is called; init does not fill it.
    EXPECT_EQ(PlatformUtil::s_totalRam(), 0);
    EXPECT_EQ(p.getTotalRam(), 8000000000LL);
    EXPECT_EQ(PlatformUtil::s_totalRam(), 8000000000LL);
    EXPECT_EQ(p.getCountryZipCode(), "US");
    EXPECT_EQ(p.getCPUInfo(), "4-1300000");
    EXPECT_EQ(p.getDeviceModel(), "PC");
    EXPECT_EQ(p.getApiLevel(), 27);
    EXPECT_TRUE(p.checkREADPHONESTATE());
    EXPECT_FALSE(p.isBlueToothHeadConnected());
}

TEST(PlatformAndroid, WithoutAnythingToReachEveryQueryFallsBack) {
    test::TestGame g;
    LogCapture log;
    PlatformUtil::setInstance(std::make_unique<Platform_Android>(std::make_unique<NullAndroidTools>()));
    PlatformUtil& p = PlatformUtil::getInstance();
    p.init();
    EXPECT_TRUE(log.contains("no current activity"));
    EXPECT_TRUE(log.contains("player class"));
    EXPECT_TRUE(log.contains("orvanth.mylibrary.AndroidTools"));
    EXPECT_TRUE(TimerUtil::getInstance().checkCanBack("Platform_Android"));

    EXPECT_EQ(p.getCountryZipCode(), "US");
    EXPECT_EQ(p.getDeviceModel(), "unknown-android");
    EXPECT_EQ(p.getTotalRam(), 2000000000LL);
    EXPECT_EQ(PlatformUtil::s_totalRam(), 0);  // a fall-back is never kept
    EXPECT_EQ(p.getCPUInfo(), "0-0");
    EXPECT_EQ(p.getApiLevel(), 0);
    EXPECT_FALSE(p.checkREADPHONESTATE());
    EXPECT_FALSE(p.isBlueToothHeadConnected());
    // These two return nothing to compare; the point is that they come back without tools to call.
    p.getREADPHONESTATE();
    p.vibrate();
}

TEST(PlatformAndroid, ForwardsToTheToolsClassAndLogsItsAnswers) {
    test::TestGame g;
    LogCapture log;
    installAndroid(std::make_unique<FakeTools>());
    PlatformUtil& p = PlatformUtil::getInstance();
    EXPECT_EQ(p.getTotalRam(), 3000000000LL);
    EXPECT_EQ(PlatformUtil::s_totalRam(), 3000000000LL);
    EXPECT_EQ(p.getCountryZipCode(), "VN");
    EXPECT_EQ(p.getCPUInfo(), "8-2400000");
    EXPECT_EQ(p.getDeviceModel(), "Pixel 7");
    EXPECT_EQ(p.getApiLevel(), 33);
    EXPECT_TRUE(p.checkREADPHONESTATE());
    EXPECT_TRUE(p.isBlueToothHeadConnected());
    for (const char* line : {"TotalRam = 3000000000", "countryZipCode = VN", "getCPUInfo = 8-2400000",
                             "getDeviceModel = Pixel 7", "getApiLevel = 33"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST(PlatformAndroid, FailedCallsFallBackAndAreLogged) {
    struct Case {
        const char* name;
        bool toolsClass, fail;
    };
    // A reachable activity with failing calls, and one with no tools class to call.
    for (const Case& c : {Case{"calls fail", true, true}, Case{"no tools class", false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own, so the first cannot leave state behind for the second.
        test::TestGame g;
        auto t = std::make_unique<FakeTools>();
        t->fail = c.fail;
        t->toolsClass = c.toolsClass;
        auto [tools, bridge] = installAndroid(std::move(t));
        LogCapture log;
        PlatformUtil& p = PlatformUtil::getInstance();
        EXPECT_EQ(p.getTotalRam(), 2000000000LL);
        EXPECT_EQ(PlatformUtil::s_totalRam(), 0);
        EXPECT_EQ(p.getCountryZipCode(), "US");
        EXPECT_EQ(p.getDeviceModel(), "unknown-android");
        EXPECT_FALSE(p.isBlueToothHeadConnected());
        p.vibrate();
        EXPECT_EQ(tools->vibrations, 0);
        EXPECT_TRUE(bridge->canVibrate());  // a failed vibration does not block the next one
        EXPECT_TRUE(log.contains("Platform_Android.getTotalRam"));
        EXPECT_TRUE(log.contains("Platform_Android.vibrate"));
    }
}

TEST(PlatformAndroid, VibrationsCloserThanEightyMillisecondsAreDropped) {
    struct Case {
        int framesApart;  // at 60 frames a second
        int vibrations;
    };
    // At 60 frames a second, 3 frames are 50 ms, under the limit of eighty, so the second
    // vibration is dropped; 6 frames are 100 ms and both go through.
    for (const Case& c : {Case{3, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.framesApart);
        test::TestGame g;
        auto [tools, bridge] = installAndroid(std::make_unique<FakeTools>());
        bridge->vibrate();
        g.frames(c.framesApart);
        bridge->vibrate();
        EXPECT_EQ(tools->vibrations, c.vibrations);
        EXPECT_EQ(tools->lastMs, 70);
    }
}

TEST(PlatformAndroid, VibrationSettingOffNeverCallsTheTools) {
    test::TestGame g;
    auto [tools, bridge] = installAndroid(std::make_unique<FakeTools>());
    GameData::changeSetData<int>(SetData::isOpenVibrate, 0);
    // Ten frames are about 167 ms, well past the eighty-millisecond gap, so only the setting can
    // be holding these calls back.
    for (int i = 0; i < 3; ++i) {
        bridge->vibrate();
        g.frames(10);
    }
    EXPECT_EQ(tools->vibrations, 0);
    // The setting is read on each call, so turning it back on works without another init.
    GameData::changeSetData<int>(SetData::isOpenVibrate, 1);
    bridge->vibrate();
    EXPECT_EQ(tools->vibrations, 1);
}
