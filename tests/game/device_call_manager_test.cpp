// The device manager on the headless platform: its one-time set-up, the window-shape check,
// Escape routing by scene, the sleep setting through the app's lifecycle, links and quitting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/backend/device_android.hpp"
#include "device/backend/device_dummy.hpp"
#include "device/device_call_manager.hpp"
#include "device/game_settings_file.hpp"
#include "device/privacy_policy.hpp"
#include "device_test_rig.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"

namespace {

using devicetest::Headless;
using engine::platform::OperatingSystem;
using engine::platform::Size;
using testing::ElementsAre;

// A Java bridge that records the calls the Android back-end makes.
class RecordingBridge : public JavaBridge {
public:
    // Keeps a reference only: the caller owns the list and must keep it alive for as long as the
    // bridge is called.
    explicit RecordingBridge(std::vector<std::string>& calls) : calls_(calls) {}
    // Whatever name is asked for is answered with a non-null handle that carries that name, so no
    // lookup fails in these tests.
    JavaClass FindClass(std::string_view name) override { return {std::make_shared<int>(0), std::string(name)}; }
    JavaObject NewObject(const JavaClass& c) override { return {std::make_shared<int>(0), c.className()}; }
    // The prefix tells static calls from calls on an object in the one shared list. Arguments
    // aren't recorded, so tests can check the order and names of calls but not what was passed.
    void CallStaticVoid(const JavaClass&, std::string_view method, const JavaArgument&) override {
        calls_.push_back("static " + std::string(method));
    }
    void CallVoid(const JavaObject&, std::string_view method, const JavaArgument&) override {
        calls_.emplace_back(method);
    }
    std::string CallString(const JavaObject&, std::string_view method) override {
        calls_.emplace_back(method);
        // The same answer for each method. It differs from the headless platform's
        // com.example.stars, so a link shows which of the two supplied the package name.
        return "com.example.fromdevice";
    }

private:
    std::vector<std::string>& calls_;
};

// Gives the manager the Android back-end over a recording bridge; returns what it records.
std::shared_ptr<std::vector<std::string>> UseAndroidBackEnd(DeviceCallManager& manager) {
    // The list lives on the heap because the bridge refers to it after this function returns. The
    // caller must hold the pointer while it uses the manager.
    auto calls = std::make_shared<std::vector<std::string>>();
    // Replaces the back-end the manager made for itself, which is destroyed by the assignment. The
    // manager must therefore exist already, with its own set-up done.
    manager.device = std::make_unique<Device_Android>(std::make_unique<RecordingBridge>(*calls), PluginSetup{});
    calls->clear();  // the back-end's own set-up calls
    return calls;
}

TEST(DeviceCallManager, IsMadeOnceWithItsSetUpAndSurvivesSceneLoads) {
    Headless h;
    h.e.scenes().Register("GameScene", [] {});
    // If the rate were 30 from the start, the check after share() would prove nothing.
    ASSERT_NE(h.e.time().targetFrameRate, 30);
    // The first share() creates the game object and does the set-up; later calls return the same
    // manager.
    DeviceCallManager* manager = DeviceCallManager::share();
    EXPECT_EQ(h.e.time().targetFrameRate, 30);
    EXPECT_THAT(h.platform.SleepTimeoutHistory(), ElementsAre(engine::platform::kSleepNever));
    EXPECT_EQ(engine::GameObject::Find("DeviceCall Manager"), &manager->gameObject());
    auto* dummy = dynamic_cast<DeviceDummy*>(manager->device.get());
    ASSERT_NE(dummy, nullptr) << "the do-nothing back-end serves every platform but Android";
    EXPECT_EQ(dummy->parentName, "DeviceCall Manager");
    EXPECT_EQ(dummy->GetPackageName(), "com.example.stars");

    // A marker value: had the scene load or the next share() run the set-up again, the rate would
    // be back at 30 and the sleep history would have a second entry.
    h.e.time().targetFrameRate = 60;
    h.e.LoadSceneNow("GameScene");
    h.e.RunFrames(3);
    EXPECT_EQ(DeviceCallManager::share(), manager);
    EXPECT_EQ(h.e.time().targetFrameRate, 60) << "the set-up runs once per manager";
    EXPECT_EQ(h.platform.SleepTimeoutHistory().size(), 1u);
}

TEST(DeviceCallManager, ADestroyedManagerIsMadeAgainWithTheFullSetUp) {
    Headless h;
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<DeviceCallManager> first = DeviceCallManager::share();
    engine::GameObject::Destroy(&first->gameObject());
    // Destroy takes effect as the frame runs, so a step is needed before the manager counts as
    // gone.
    h.e.StepFixed();
    ASSERT_FALSE(first);
    h.e.time().targetFrameRate = 60;

    DeviceCallManager* second = DeviceCallManager::share();
    EXPECT_EQ(h.e.time().targetFrameRate, 30);
    // The history belongs to the platform and covers both managers: one entry for each set-up.
    EXPECT_THAT(h.platform.SleepTimeoutHistory(),
                ElementsAre(engine::platform::kSleepNever, engine::platform::kSleepNever));
    EXPECT_EQ(engine::GameObject::Find("DeviceCall Manager"), &second->gameObject());
    // The replacement must survive scene loads just as the first did, so persistence has to be
    // part of the repeated set-up.
    EXPECT_TRUE(second->gameObject().persistent());
    EXPECT_EQ(dynamic_cast<DeviceDummy&>(*second->device).parentName, "DeviceCall Manager");
}

TEST(DeviceCallManager, OnlyWindowsOutsideThreeToFourWithAMouseAndACameraNeedCorrecting) {
    struct Case {
        Size screen;
        bool mouse, camera, expected;
    };
    // Width over height may lie from 0.73 to 0.77, both ends included: 7300/10000 passes and
    // 7299/10000 doesn't, 7700/10000 passes and 7701/10000 doesn't. The last two rows are far too
    // wide at 1.78 but lack the mouse or the camera.
    const Case cases[] = {
        {{7300, 10000}, true, true, false}, {{7700, 10000}, true, true, false}, {{768, 1024}, true, true, false},
        {{7299, 10000}, true, true, true},  {{7701, 10000}, true, true, true},  {{1920, 1080}, true, true, true},
        {{1920, 1080}, false, true, false}, {{1920, 1080}, true, false, false},
    };
    for (const Case& c : cases) {
        // A new platform for each row, so a camera or mouse setting from one case can't affect the
        // next.
        Headless h;
        h.platform.SetScreenSize(c.screen);
        h.platform.SetMousePresent(c.mouse);
        if (c.camera) Headless::MainCamera();
        EXPECT_EQ(DeviceCallManager::isNotSupportResolution(), c.expected)
            << c.screen.width << "x" << c.screen.height << " mouse " << c.mouse << " camera " << c.camera;
    }
}

TEST(DeviceCallManager, TheCorrectedWindowIsThreeToFourBelowTheDisplayAndNeverEmpty) {
    // The sizes fit a height of the display's less 180, at most 1024, and a width of three whole
    // quarters of it. 1001 leaves 821, a quarter is 205 and the width 615. 184 leaves 4 and gives
    // 3x4; 183 leaves 3, whose whole quarter is 0, so nothing is requested.
    const std::pair<int, std::optional<Size>> cases[] = {
        {1080, Size{675, 900}}, {1000, Size{615, 820}}, {1001, Size{615, 821}}, {1204, Size{768, 1024}},
        {2160, Size{768, 1024}}, {184, Size{3, 4}},     {183, std::nullopt},    {180, std::nullopt},
        {100, std::nullopt},     {0, std::nullopt},
    };
    for (const auto& [displayHeight, expected] : cases) {
        Headless h;
        const Size before = h.platform.DrawableSize();
        // The width is merely kept at twice the height; the expected sizes follow from the height
        // alone.
        h.platform.SetDisplayResolution({displayHeight * 2, displayHeight});
        DeviceCallManager::CorrectResolution();
        EXPECT_EQ(h.platform.RequestedResolution(), expected) << "display height " << displayHeight;
        if (!expected) {
            // No request must also mean no change to the window.
            EXPECT_EQ(h.platform.DrawableSize(), before);
        }
    }
}

TEST(DeviceCallManager, ChecksTheWindowEverySecondAndWaitsFourAfterACorrection) {
    Headless h;
    Headless::MainCamera();
    h.platform.SetScreenSize({1000, 1000});
    DeviceCallManager::share();
    // The two runs enclose the first check: nothing at 0.9 s, a correction by 1.2 s. The square
    // window has a ratio of 1, well outside the range.
    h.e.RunSeconds(0.9);
    EXPECT_FALSE(h.platform.RequestedResolution()) << "the first check comes after a second";
    h.e.RunSeconds(0.3);
    ASSERT_EQ(h.platform.RequestedResolution(), (Size{675, 900}));

    // Wide again at once, on a smaller display: the next check, 4 s after the correction, sees it.
    h.platform.SetScreenSize({1000, 1000});
    // With this display the correction comes to 615x820 instead of 675x900, so a second request
    // can be told from the first.
    h.platform.SetDisplayResolution({1600, 1000});
    // The first correction came at about 1 s, so the next check is due at about 5 s. This run ends
    // at 4.9 s and the following one at 5.2 s, on either side of it.
    h.e.RunSeconds(3.7);
    EXPECT_EQ(h.platform.RequestedResolution(), (Size{675, 900}));
    h.e.RunSeconds(0.3);
    EXPECT_EQ(h.platform.RequestedResolution(), (Size{615, 820}));

    // A good shape stays as it is.
    h.platform.SetDisplayResolution({1920, 1080});
    // The display would now give 675x900 again, so a needless correction would show. Six seconds
    // reach past the next check even if it waits the full four.
    h.e.RunSeconds(6);
    EXPECT_EQ(h.platform.RequestedResolution(), (Size{615, 820}));
    EXPECT_EQ(h.platform.DrawableSize(), (Size{615, 820}));
}

TEST(DeviceCallManager, LeavesTheWindowAloneWithoutAMouseOrACamera) {
    // Each pass lacks exactly one condition: the first has a camera but no mouse, the second a
    // mouse but no camera. Either lack must be enough to stop the correction.
    for (const bool mouse : {false, true}) {
        Headless h;
        h.platform.SetMousePresent(mouse);
        if (!mouse) Headless::MainCamera();
        h.platform.SetScreenSize({1920, 1080});
        DeviceCallManager::share();
        h.e.RunSeconds(12);
        EXPECT_FALSE(h.platform.RequestedResolution()) << "mouse " << mouse;
        EXPECT_EQ(h.platform.DrawableSize(), (Size{1920, 1080}));
    }
}

// Counts the Escape presses each menu object receives, by the object's name.
class EscapeCounter : public engine::Component {
public:
    explicit EscapeCounter(std::map<std::string, int>& hits) {
        // Expose puts the handler under the name by which the manager calls it. The object's name
        // is read when the call arrives, so one component type serves both menus.
        Expose("OnClickEscButton", std::function<void()>([this, &hits] { ++hits[gameObject().name()]; }));
    }
};

TEST(DeviceCallManager, EscapeReachesOnlyTheMenuOfTheActiveScene) {
    Headless h;
    std::map<std::string, int> hits;
    // Both scenes hold both menus, so a press sent to the wrong one is counted under the wrong
    // name instead of being lost.
    const auto bothMenus = [&hits] {
        auto* root = engine::GameObject::Create("UI Root");
        for (const char* name : {"MainMenuUI", "GameMenuUI"}) {
            engine::GameObject::Create(name, &root->transform())->AddComponent<EscapeCounter>(hits);
        }
    };
    h.e.scenes().Register("MainMenu", bothMenus);
    h.e.scenes().Register("GameScene", bothMenus);
    h.e.scenes().Register("Empty", [] {});
    DeviceCallManager::share();

    const struct {
        const char* scene;
        int mainMenu, gameMenu;
    } cases[] = {{"MainMenu", 1, 0}, {"GameScene", 0, 1}, {"Empty", 0, 0}};
    for (const auto& c : cases) {
        // Emptied before each scene, as the counts are per scene and the check for no calls needs
        // an empty map. Reading with [] further down adds zero entries, so that check has to come
        // first.
        hits.clear();
        h.e.LoadSceneNow(c.scene);
        h.e.RunFrames(5);
        EXPECT_TRUE(hits.empty()) << "no key, no call";
        Headless::PressEscape();
        EXPECT_EQ(hits["MainMenuUI"], c.mainMenu) << c.scene;
        EXPECT_EQ(hits["GameMenuUI"], c.gameMenu) << c.scene;
    }
}

TEST(DeviceCallManager, TheScreenSleepsOnlyWhileTheAppIsPausedOrQuitting) {
    Headless h;
    DeviceCallManager::share();
    // With the set-up this makes four entries in order: never sleep at creation, the system's
    // setting on pause, never again on resume, and the system's setting on quit.
    h.e.NotifyApplicationPause(true);
    h.e.NotifyApplicationPause(false);
    h.e.NotifyApplicationQuit();
    EXPECT_THAT(h.platform.SleepTimeoutHistory(),
                ElementsAre(engine::platform::kSleepNever, engine::platform::kSleepSystemSetting,
                            engine::platform::kSleepNever, engine::platform::kSleepSystemSetting));
}

TEST(DeviceCallManager, OpensStorePagesAndLinks) {
    Headless h;
    DeviceCallManager* manager = DeviceCallManager::share();
    manager->WriteReview();
    manager->OpenOtherGameLink("com.example.reversi");
    // A store link without a package identifier, or with more than one, names no page.
    for (const char* notAPackage : {"", "reversi", "com.example.reversi&hl=fr", ".com.example"}) {
        // Refused in turn: no text, no dot, an extra query parameter and an empty first part. The
        // exact list below proves it, since an opened page would add an entry.
        manager->OpenOtherGameLink(notAPackage);
    }
    manager->OpenAllOtherGameLinks();
    // The message goes by method name with a string argument, so it also tests that OpenLink is
    // exposed under that name.
    manager->gameObject().SendMessage("OpenLink", std::string("https://www.example/news"));
    PrivacyPolicy::Open();
    EXPECT_THAT(h.platform.OpenedUrls(),
                ElementsAre("market://details?id=com.example.stars", "market://details?id=com.example.reversi",
                            "https://play.example/store/apps/dev?id=42", "https://www.example/news",
                            "https://www.example/privacy"));
}

TEST(DeviceCallManager, DeleteSavedPreferenceErasesTheStoreAndSaysSo) {
    Headless h;
    std::vector<std::string> logged;
    // The sink writes into a local list, so it must be taken off again before the list goes out of
    // scope. That happens right after the message, ahead of the checks.
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    // The reference is used again after the erase, so it checks the very store that was filled.
    auto& store = engine::Prefs::Get();
    // One number and one text, to show that the erase isn't limited to one kind of value or one
    // group of keys.
    store.SetInt("MuiscState", 1);
    store.SetString("Rm-0", "0,1,4,4,2,3");
    DeviceCallManager::share()->gameObject().SendMessage("DeleteSavedPreference");
    engine::Log::SetSink({});
    EXPECT_FALSE(store.HasKey("MuiscState"));
    EXPECT_FALSE(store.HasKey("Rm-0"));
    EXPECT_THAT(logged, testing::Contains("Erase Setting"));
}

TEST(DeviceCallManager, QuitsThroughThePlugInOnlyOnAndroid) {
    const struct {
        OperatingSystem system;
        bool androidBackEnd, pluginQuits;
    } cases[] = {
        {OperatingSystem::Other, false, false},
        {OperatingSystem::Android, true, true},
        {OperatingSystem::Android, false, false},  // no plug-in to ask: the platform quits
    };
    for (const auto& c : cases) {
        Headless h;
        h.platform.SetRunningPlatform(c.system);
        DeviceCallManager* manager = DeviceCallManager::share();
        // Null when the manager keeps its own back-end; the check of the recorded calls is then
        // skipped.
        auto calls = c.androidBackEnd ? UseAndroidBackEnd(*manager) : nullptr;
        manager->ApplicationExit();
        // Exactly one side quits: if the plug-in is asked, the platform must not be, and the other
        // way round.
        EXPECT_EQ(h.platform.QuitRequested(), !c.pluginQuits);
        if (calls) {
            EXPECT_THAT(*calls, ElementsAre("QuitGame"));
        }
    }
    Headless h;
    // The same exit reached by message, on the platform's default system, where no plug-in takes
    // it over.
    DeviceCallManager::share()->gameObject().SendMessage("QuitGame");
    EXPECT_TRUE(h.platform.QuitRequested());
}

TEST(DeviceCallManager, HandsDeviceCallsToTheBackEnd) {
    Headless h;
    DeviceCallManager* manager = DeviceCallManager::share();
    auto calls = UseAndroidBackEnd(*manager);
    manager->NoCPIAd();
    manager->OpenFacebookLink();
    // Must leave no trace in the list: the back-end was made with default settings, under which
    // its debug log is off.
    manager->PrintLog("silent while the plug-in's debug log is off");
    // Asks the back-end for the package name and builds the store link from the answer, hence both
    // the recorded GetPackageName and the com.example.fromdevice address.
    manager->WriteReview();
    EXPECT_THAT(*calls, ElementsAre("static NoCPIAd", "OpenFacebookPage", "GetPackageName"));
    EXPECT_EQ(h.platform.LastOpenedUrl(), "market://details?id=com.example.fromdevice");
}

}  // namespace
