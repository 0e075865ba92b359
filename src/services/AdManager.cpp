/*
 * Runs the game's adverts with all state in statics: a service slot, three ad objects and the
 * remove-ads preference. The first component to wake creates the ads, attaches their callbacks and
 * starts the first loads. From then on control returns through handlers posted to the main loop: a
 * loaded banner is shown, and a closed video is replaced and reported to the game. The service has
 * to be set before that first wake, since the banner and the interstitial are created only there.
 */
#include "services/AdManager.h"
#include "sdk/AdService.h"

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "flow/GameManager.h"
#include "progress/Scores.h"
#include "sdk/AdService.h"

namespace UITemplate {
namespace {

std::shared_ptr<sdk::AdService>& ServiceSlot() {
    static std::shared_ptr<sdk::AdService> service;
    return service;
}

// The service's callback for `handler`: it only hands the call to the main loop.
template <void (*Handler)()>
std::function<void()> OnMain() {
    // Handler is a template argument, so the lambda captures nothing: it stays valid after the ad
    // object is dropped and keeps nothing alive.
    return [] { engine::MainThread::Post(Handler); };
}
template <void (*Handler)()>
std::function<void(const std::string&)> OnMainWithError() {
    // The error text is dropped here, so the handlers can log only that a load or show failed.
    return [](const std::string&) { engine::MainThread::Post(Handler); };
}

}  // namespace

// Ads already created stay with the service that made them; the next request or video load reads
// the slot again and uses the new one.
void AdManager::SetService(std::shared_ptr<sdk::AdService> service) {
    ServiceSlot() = std::move(service);
}

const std::shared_ptr<sdk::AdService>& AdManager::Service() {
    return ServiceSlot();
}

void AdManager::Awake() {
    if (Instance) {
        SetEnabled(false);  // the first one runs the adverts; the engine keeps components for good
        return;
    }
    Instance = this;
    Init();
}

void AdManager::Init() {
    const std::shared_ptr<sdk::AdService>& service = Service();
    // With no service the ad pointers stay null, which is why the banner and interstitial methods
    // test them before use.
    if (!service) return;
    service->Initialize([] {});
    sdk::RequestConfiguration configuration = service->GetRequestConfiguration();
    configuration.tagForChildDirectedTreatment = true;
    configuration.maxAdContentRating =
        std::string(1, 'G');  // general audiences (a plain "G" trips a false -Wrestrict)
    // Must come before the loads below, because Request() reads the configuration back from the
    // service for each one.
    service->SetRequestConfiguration(configuration);

    interstitial = service->CreateInterstitial(INTERSTITIAL_UNIT_ID);
    interstitial->OnAdFailedToLoad = OnMainWithError<&onInterstitialFailedToLoad>();
    interstitial->OnAdLoaded = OnMain<&onInterstitialLoaded>();
    interstitial->OnAdClosed = OnMain<&onInterstitialClosed>();
    interstitial->OnAdOpening = OnMain<&onInterstitialShown>();
    interstitial->OnAdLeavingApplication = OnMain<&onInterstitialClicked>();

    bannerView = service->CreateBanner(BANNER_UNIT_ID);
    bannerView->OnAdFailedToLoad = OnMainWithError<&onBannerFailedToLoad>();
    bannerView->OnAdLoaded = OnMain<&onBannerLoaded>();
    bannerView->OnAdOpening = OnMain<&onBannerShown>();
    bannerView->OnAdLeavingApplication = OnMain<&onBannerClicked>();

    // The callbacks are attached by now, as a load may answer from another thread. The
    // interstitial is created above but not loaded here.
    LoadBannerAd();
    ShowBannerAd();
    LoadNonSkippableAd();
}

// Built anew for each load, so a change of consent counts from the next load on and does not alter
// an ad already requested.
sdk::AdRequest AdManager::Request() {
    sdk::AdRequest request;
    if (const std::shared_ptr<sdk::AdService>& service = Service())
        request.configuration = service->GetRequestConfiguration();
    request.personalised = Scores::Instance().IsPersonalized();
    return request;
}

void AdManager::LoadBannerAd() {
    if (IsAdRemoved() || !bannerView) return;
    bannerView->LoadAd(Request());
}

void AdManager::ShowBannerAd() {
    if (IsAdRemoved()) {
        engine::Log::Info("ShowBannerAd FAILED: Ads were removed.");
        return;
    }
    if (bannerView) bannerView->Show();
}

void AdManager::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdManager::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
}

void AdManager::LoadInterstitialAd() {
    if (IsAdRemoved() || !interstitial) return;
    interstitial->LoadAd(Request());
}

bool AdManager::IsInterstitialAdReady() {
    return interstitial && interstitial->IsLoaded();
}

void AdManager::ShowInterstitialAd(AdLocation) {
    if (IsAdRemoved()) {
        engine::Log::Info("ShowInterstitialAd FAILED: Ads were removed.");
        return;
    }
    if (IsInterstitialAdReady())
        interstitial->Show();
    else
        engine::Log::Info("ShowInterstitialAd FAILED: Interstitial ad is not loaded.");
}

void AdManager::LoadNonSkippableAd() {
    const std::shared_ptr<sdk::AdService>& service = Service();
    if (!service) return;
    // The old object is dropped with its callbacks attached; they reach the same handlers.
    nonSkippableAd = service->CreateRewarded(NON_SKIPPABLE_UNIT_ID);
    nonSkippableAd->OnAdFailedToLoad = OnMainWithError<&onNonSkippableVideoFailedToLoad>();
    nonSkippableAd->OnAdLoaded = OnMain<&onNonSkippableVideoLoaded>();
    nonSkippableAd->OnAdOpening = OnMain<&onNonSkippableVideoShown>();
    nonSkippableAd->OnUserEarnedReward = OnMain<&onNonSkippableVideoFinished>();
    nonSkippableAd->OnAdFailedToShow = OnMainWithError<&onNonSkippableAdFailedToShow>();
    nonSkippableAd->OnAdClosed = OnMain<&onNonSkippableVideoClosed>();
    nonSkippableAd->LoadAd(Request());
}

bool AdManager::IsNonSkippableAdReady() {
    return nonSkippableAd && nonSkippableAd->IsLoaded();
}

void AdManager::ShowNonSkippableAd(AdLocation) {
    if (!IsNonSkippableAdReady()) return;
    // The video covers the game as a phone's advert does: the keys stay with it until it
    // is closed (or fails to show), not on the screen beneath.
    GameManager::SetFullScreenAdvert(true);
    // Shown only after the flag is set: the opening callback reaches the main loop later, and keys
    // pressed in between would go to the screen beneath.
    nonSkippableAd->Show();
}

bool AdManager::IsAdRemoved() {
    // A missing preference reads as enabled, and only -1 counts as removed: a stored 0 or 1 leaves
    // the adverts on.
    return engine::Prefs::GetInt(AD_REMOVE_STATUS_PPKEY, AD_ENABLED) == AD_DISABLED;
}

// The flag is stored before the event is raised, so a listener that asks IsAdRemoved() gets true.
// A banner load that finishes afterwards still calls ShowBannerAd, which stops at the flag.
void AdManager::RemoveAds() {
    engine::Log::Info("******* REMOVING ADS... *******");
    DestroyBannerAd();
    engine::Prefs::SetInt(AD_REMOVE_STATUS_PPKEY, AD_DISABLED);
    engine::Prefs::Save();
    AdsRemoved.Raise();
}

void AdManager::ResetRemoveAds() {
    engine::Log::Info("******* RESET REMOVE ADS STATUS... *******");
    engine::Prefs::SetInt(AD_REMOVE_STATUS_PPKEY, AD_ENABLED);
    engine::Prefs::Save();
}

void AdManager::onBannerLoaded() {
    ShowBannerAd();
}
void AdManager::onBannerFailedToLoad() {
    engine::Log::Info("banner failed");
}
void AdManager::onBannerShown() {
    engine::Log::Info("banner opened");
}
void AdManager::onBannerClicked() {
    engine::Log::Info("banner clicked");
}
void AdManager::onInterstitialLoaded() {
    engine::Log::Info("Interstitial loaded");
}
void AdManager::onInterstitialFailedToLoad() {
    engine::Log::Info("Interstitial failed");
}
void AdManager::onInterstitialShown() {
    engine::Log::Info("Interstitial opened");
    SoundManager::SetMute(true);
    GameManager::SetFullScreenAdvert(true);
}
void AdManager::onInterstitialClosed() {
    engine::Log::Info("Interstitial closed");
    SoundManager::SetMute(false);
    GameManager::SetFullScreenAdvert(false);
}
void AdManager::onInterstitialClicked() {
    engine::Log::Info("Interstitial clicked");
}
void AdManager::onNonSkippableVideoFailedToLoad() {
    engine::Log::Info("NonSkippable Video failed to load");
}
void AdManager::onNonSkippableVideoLoaded() {
    engine::Log::Info("NonSkippable Video loaded");
}
void AdManager::onNonSkippableVideoShown() {
    engine::Log::Info("NonSkippable Video opened");
}
void AdManager::onNonSkippableVideoFinished() {
    engine::Log::Info("NonSkippable Video finished");
    // The close raises the same event with false, so a video watched to its end and then closed
    // gives true followed by false, and one closed early gives false alone. Listeners must not
    // take that later false as cancelling the reward.
    NonSkippableAdCompleted.Raise(AdLocation::Default, true);
}
void AdManager::onNonSkippableAdFailedToShow() {
    engine::Log::Info("NonSkippable Video failed to show");
    // ShowNonSkippableAd set the flag before showing; without this the game would go on taking no
    // keys.
    GameManager::SetFullScreenAdvert(false);
}
void AdManager::onNonSkippableVideoClosed() {
    GameManager::SetFullScreenAdvert(false);
    // The next video is requested before the event goes out, so a listener that asks
    // IsNonSkippableAdReady() is told about the new ad, not the one just closed.
    LoadNonSkippableAd();
    NonSkippableAdCompleted.Raise(AdLocation::Default, false);
}

void AdManager::ResetForTests() {
    // With Instance null the next component to wake runs Init again. The remove-ads preference and
    // the event listeners are left as they are.
    Instance = nullptr;
    interstitial.reset();
    bannerView.reset();
    nonSkippableAd.reset();
    ServiceSlot().reset();
}

}  // namespace UITemplate
