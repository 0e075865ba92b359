// AdManager over the desktop's house advertising service: the service calls back on its
// worker thread, AdManager hands every call to the main loop, and the game sees the
// events there, in the order they arrived. Built and run under the thread sanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "sdk/HouseAdDisplay.h"
#include "sdk/HouseAdService.h"
#include "services/AdManager.h"
#include "shared/TestSupport.h"

namespace {

using UITemplate::AdLocation;
using UITemplate::AdManager;

// Stands for the game's screens: records what the service asked and lets the test end
// the video or tap the banner, on the main thread as the screens would.
class FakeDisplay : public sdk::HouseAdDisplay {
public:
    void ShowBanner(std::function<void()> clicked) override {
        bannerShown = true;
        bannerClicked = std::move(clicked);
    }
    void HideBanner() override { bannerShown = false; }
    void ShowInterstitial(std::function<void()> closed) override { videoClosed = std::move(closed); }
    // Neither callback runs here. The test calls them later to choose an ending: `videoRewarded`
    // then `videoClosed` for a watched video, `videoClosed` alone for one closed early.
    // ShowInterstitial stores into the same `videoClosed`, so only the latest full-screen advert
    // can be closed.
    void PlayVideo(std::function<void()> rewarded, std::function<void()> closed) override {
        ++videosPlayed;
        videoRewarded = std::move(rewarded);
        videoClosed = std::move(closed);
    }
    bool bannerShown = false;
    int videosPlayed = 0;
    std::function<void()> bannerClicked, videoRewarded, videoClosed;
};

// Drives AdManager on a simulated clock: Start wires a fake display, a service and the component
// together, Load waits for the first video, and Pump moves time on and drains the main loop.
// AdManager's state is static, so a test that builds it more than once has to drop the scene and
// call ResetForTests between passes.
class AdHandOverTest : public testing::Test {
protected:
    void SetUp() override { testsupport::ResetGame(); }
    void TearDown() override {
        // The order matters: once the worker is joined it can post nothing more, so the Drain
        // after it empties the queue for good. Handlers run by that Drain may still write to
        // `events`, which is alive until the fixture is destroyed.
        scene.reset();
        AdManager::ResetForTests();  // joins the service's worker
        engine::MainThread::Drain();
        // The event is static and outlives the fixture, while the handlers capture `this`; left
        // registered, they would be called on a destroyed object in a later test.
        UITemplate::AdManager::NonSkippableAdCompleted.Remove(this);
        testsupport::ResetGame();
    }

    void Start(sdk::HouseAdService::Fill fill = sdk::HouseAdService::Fill::House) {
        display = std::make_shared<FakeDisplay>();
        service = std::make_shared<sdk::HouseAdService>(display, fill);
        // The service has to be set before the component is added, because adding the component
        // already requests the banner and the first video.
        AdManager::SetService(service);
        scene = std::make_unique<engine::Scene>();
        scene->CreateObject("AdManager")->AddComponent<AdManager>();
    }
    // Moves the service's clock on and runs what was handed to the main loop, until
    // `done` or a real-time second has passed.
    bool Pump(
        double seconds, const std::function<bool()>& done = [] { return false; }) {
        // The limit is in real time because the callbacks come from a real thread, whose
        // scheduling the simulated clock does not control.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until) {
            clock += 1.0 / 60;
            // `seconds` counts from `start`, not from this call, so a caller wanting a fresh span
            // sets `start = clock` first. With start 0 and seconds 0.1, the service sees 1/60 to
            // 6/60 and then no further time, while draining goes on so that callbacks already
            // under way can still arrive.
            if (clock <= start + seconds) service->AdvanceClock(clock);
            engine::MainThread::Drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Load() {
        start = clock;
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(Pump(1.0, [] { return AdManager::IsNonSkippableAdReady(); }));
    }

    std::shared_ptr<FakeDisplay> display;
    std::shared_ptr<sdk::HouseAdService> service;
    std::unique_ptr<engine::Scene> scene;
    // Simulated seconds. `clock` only grows during a test, even across several services, and
    // `start` is the point Pump measures its span from.
    double clock = 0, start = 0;
    std::vector<std::pair<AdLocation, bool>> events;
    std::vector<std::thread::id> eventThreads;
};

TEST_F(AdHandOverTest, AWatchedVideoRaisesTrueThenFalseOnTheMainThreadAndLoadsAgain) {
    Start();
    AdManager::NonSkippableAdCompleted.Add(this, [this](AdLocation l, bool success) {
        events.emplace_back(l, success);
        eventThreads.push_back(std::this_thread::get_id());
    });
    testsupport::LogCapture log;
    Load();
    EXPECT_TRUE(display->bannerShown) << "the banner shows once it has loaded";
    const auto first = AdManager::nonSkippableAd;

    AdManager::ShowNonSkippableAd(AdLocation::GamePlay);
    ASSERT_EQ(display->videosPlayed, 1);
    EXPECT_FALSE(AdManager::IsNonSkippableAdReady()) << "a video plays once";
    display->videoRewarded();
    display->videoClosed();
    ASSERT_TRUE(Pump(0.1, [this] { return events.size() == 2; }));
    // The reward raises true and the closing raises false. Both carry Default although the show
    // was asked for with GamePlay.
    EXPECT_EQ(events, (std::vector<std::pair<AdLocation, bool>>{{AdLocation::Default, true},
                                                                {AdLocation::Default, false}}));
    for (std::thread::id id : eventThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_NE(AdManager::nonSkippableAd, first) << "closing starts a new load";
    // The match is exact, so the new load must not have finished yet: its "loaded" line would be a
    // fourth. `start` still dates from Load, which keeps the service's clock within 0.1 s of that
    // point.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"NonSkippable Video loaded", "NonSkippable Video opened",
                                                   "NonSkippable Video finished"}));
    start = clock;
    EXPECT_TRUE(Pump(1.0, [] { return AdManager::IsNonSkippableAdReady(); }));
}

TEST_F(AdHandOverTest, ClosedEarlyRaisesOnlyFalse) {
    Start();
    AdManager::NonSkippableAdCompleted.Add(this, [this](AdLocation l, bool s) { events.emplace_back(l, s); });
    Load();
    AdManager::ShowNonSkippableAd(AdLocation::Default);
    display->videoClosed();
    ASSERT_TRUE(Pump(0.1, [this] { return !events.empty(); }));
    // With no condition this runs for the whole real second, giving an unwanted second event time
    // to show up.
    Pump(0.1);
    EXPECT_EQ(events, (std::vector<std::pair<AdLocation, bool>>{{AdLocation::Default, false}}));
}

TEST_F(AdHandOverTest, TheKeysAreHeldFromTheVideosShowUntilItIsClosedOrFailsToShow) {
    using UITemplate::GameManager;
    // Closed after its reward, closed early, and a video with nowhere to show.
    for (const char* ending : {"rewarded", "early", "no display"}) {
        SCOPED_TRACE(ending);
        const bool shows = std::string(ending) != "no display";
        // Start always makes a display, so the set-up is written out here to allow a null one. The
        // video still loads without a display; only showing it fails.
        display = shows ? std::make_shared<FakeDisplay>() : nullptr;
        service = std::make_shared<sdk::HouseAdService>(display, sdk::HouseAdService::Fill::House);
        AdManager::SetService(service);
        scene = std::make_unique<engine::Scene>();
        scene->CreateObject("AdManager")->AddComponent<AdManager>();
        Load();
        ASSERT_FALSE(GameManager::FullScreenAdvert());

        AdManager::ShowNonSkippableAd(AdLocation::GamePlay);
        EXPECT_TRUE(GameManager::FullScreenAdvert()) << "held from the show on, not from a later callback";
        if (shows) {
            // The callbacks that come while the video is up leave the key held.
            testsupport::LogCapture log;
            const bool rewarded = std::string(ending) == "rewarded";
            if (rewarded) display->videoRewarded();
            // Waits until the callbacks have gone through the main loop before looking at the key
            // again; checking straight away would prove nothing about them.
            ASSERT_TRUE(Pump(0.2, [&] {
                return log.Count("NonSkippable Video opened") == 1 &&
                       log.Count("NonSkippable Video finished") == (rewarded ? 1u : 0u);
            }));
            EXPECT_TRUE(GameManager::FullScreenAdvert());
            display->videoClosed();
        }
        // Without a display the test calls no callback at all, so the release has to come from the
        // failed show itself.
        EXPECT_TRUE(Pump(0.2, [] { return !GameManager::FullScreenAdvert(); }));
        scene.reset();
        AdManager::ResetForTests();
        engine::MainThread::Drain();
    }
}

TEST_F(AdHandOverTest, ManyCallbacksFromTheWorkerArriveInOrder) {
    Start();
    // Callbacks of earlier objects still reach the handlers: every load's callback
    // arrives, in the order the loads finish.
    testsupport::LogCapture log;
    for (int i = 0; i < 20; ++i) AdManager::LoadNonSkippableAd();
    start = clock;
    // 21 is the load made by Start plus the 20 asked for here. The first one is counted too,
    // because Start does not drain the main loop and its line is logged only during this Pump.
    ASSERT_TRUE(Pump(1.0, [&] { return log.Count("NonSkippable Video loaded") == 21; }));
    EXPECT_TRUE(AdManager::IsNonSkippableAdReady());
}

TEST_F(AdHandOverTest, EveryRequestCarriesTheChildTagTheRatingAndTheConsent) {
    for (int consent : {1, 0}) {
        SCOPED_TRACE(consent);
        // Stored before Start, since the requests are made while the component is added;
        // LastRequest is read without any Pump.
        engine::Prefs::SetInt("result_gdpr_sdk", consent);
        Start();
        const sdk::AdRequest request = service->LastRequest();
        EXPECT_TRUE(request.configuration.tagForChildDirectedTreatment);
        EXPECT_EQ(request.configuration.maxAdContentRating, "G");
        EXPECT_EQ(request.personalised, consent == 1);
        scene.reset();
        AdManager::ResetForTests();
    }
}

TEST_F(AdHandOverTest, FailedLoadsAreLoggedAndTheVideoHintGetsNoVideo) {
    Start(sdk::HouseAdService::Fill::Fail);
    testsupport::LogCapture log;
    AdManager::LoadInterstitialAd();
    start = clock;
    // Three failures: the banner and the video requested by Start, and the interstitial, which is
    // loaded only because the test asks for it.
    ASSERT_TRUE(Pump(1.0, [&] { return log.lines.size() == 3; }));
    EXPECT_EQ(log.Count("banner failed"), 1u);
    EXPECT_EQ(log.Count("NonSkippable Video failed to load"), 1u);
    EXPECT_EQ(log.Count("Interstitial failed"), 1u);
    EXPECT_FALSE(display->bannerShown);
    EXPECT_FALSE(AdManager::IsNonSkippableAdReady());
    AdManager::ShowNonSkippableAd(AdLocation::GamePlay);  // not ready: nothing, silently
    EXPECT_EQ(display->videosPlayed, 0);
}

TEST_F(AdHandOverTest, TheRemoveAdsFlagTurnsOffTheBannerAndTheInterstitialOnly) {
    // Only -1 means removed; an absent key, 0, 1 and 2 all leave the adverts on.
    const struct {
        std::optional<int> stored;
        bool removed;
    } cases[] = {{std::nullopt, false}, {1, false}, {0, false}, {2, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt(AdManager::AD_REMOVE_STATUS_PPKEY, *c.stored);
        // Captures before Start because the banner's refusal is logged while the component is
        // added.
        testsupport::LogCapture log;
        Start();
        EXPECT_EQ(AdManager::IsAdRemoved(), c.removed);
        EXPECT_EQ(log.Count("ShowBannerAd FAILED: Ads were removed."), c.removed ? 1u : 0u);
        // No interstitial is loaded in either case, so the message for -1 shows that the removal
        // is checked before the loading.
        AdManager::ShowInterstitialAd(AdLocation::GamePlay);
        EXPECT_EQ(log.Count(c.removed ? "ShowInterstitialAd FAILED: Ads were removed."
                                      : "ShowInterstitialAd FAILED: Interstitial ad is not loaded."),
                  1u);
        Load();  // the video loads either way
        EXPECT_EQ(display->bannerShown, !c.removed);
        scene.reset();
        AdManager::ResetForTests();
    }
}

TEST_F(AdHandOverTest, RemoveAdsDestroysTheBannerAndResetDoesNotBringItBack) {
    Start();
    Load();
    int removed = 0;
    AdManager::AdsRemoved.Add(this, [&removed] { ++removed; });
    AdManager::RemoveAds();
    // The handler holds a reference to the local `removed`, and TearDown unsubscribes only the
    // video event, so it has to go before the test returns.
    AdManager::AdsRemoved.Remove(this);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(display->bannerShown);
    EXPECT_EQ(engine::Prefs::GetInt(AdManager::AD_REMOVE_STATUS_PPKEY), -1);
    AdManager::ResetRemoveAds();
    EXPECT_EQ(engine::Prefs::GetInt(AdManager::AD_REMOVE_STATUS_PPKEY), 1);
    AdManager::ShowBannerAd();
    EXPECT_FALSE(display->bannerShown) << "the destroyed banner stays destroyed";
}

TEST_F(AdHandOverTest, ASecondAdManagerDoesNotStartAgainAndNoServiceLoadsNothing) {
    Start();
    const auto banner = AdManager::bannerView;
    scene->CreateObject("Another")->AddComponent<AdManager>();
    // An unchanged banner shows that the second component requested nothing new.
    EXPECT_EQ(AdManager::bannerView, banner);
    scene.reset();
    AdManager::ResetForTests();

    scene = std::make_unique<engine::Scene>();
    // No SetService follows the reset, so this component and the calls below have no service to
    // work with and must simply return.
    scene->CreateObject("AdManager")->AddComponent<AdManager>();
    EXPECT_FALSE(AdManager::IsNonSkippableAdReady());
    AdManager::LoadNonSkippableAd();
    AdManager::ShowNonSkippableAd(AdLocation::GamePlay);
    AdManager::ShowBannerAd();
    EXPECT_EQ(AdManager::nonSkippableAd, nullptr);
}

}  // namespace
