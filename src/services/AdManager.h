#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "shared/AdLocation.h"

namespace sdk {
class AdService;
struct AdRequest;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace sdk

namespace UITemplate {

// The one place the game talks to the advertising service: a banner at the bottom of
// the screen (loaded and shown at start and on every load), an interstitial (nothing
// shows it) and the non-skippable rewarded video behind the video hint, preloaded at
// start and after every close. All static. The service's callbacks may come on any
// thread; each is handed to the main loop (MainThread::Post) and handled there, in the
// order they arrived, so the events reach the game on the main thread. While a
// full-screen advert shows, the game beneath takes no keys (GameManager::SetFullScreenAdvert).
//
// The remove-ads flag (preference "EM_REMOVE_ADS" == -1) turns off the banner and the
// interstitial, never the video. Every request carries the child-directed tag and the G
// rating set at start, and the player's consent ("result_gdpr_sdk").
class AdManager : public engine::Cloneable<AdManager> {
public:
    static constexpr const char* AD_REMOVE_STATUS_PPKEY = "EM_REMOVE_ADS";
    static constexpr int AD_ENABLED = 1;
    static constexpr int AD_DISABLED = -1;
    static constexpr const char* BANNER_UNIT_ID = "bars-house-banner";
    static constexpr const char* INTERSTITIAL_UNIT_ID = "bars-house-interstitial";
    static constexpr const char* NON_SKIPPABLE_UNIT_ID = "bars-house-rewarded";

    static inline AdManager* Instance = nullptr;
    static inline std::shared_ptr<sdk::InterstitialAd> interstitial;
    static inline std::shared_ptr<sdk::BannerView> bannerView;
    static inline std::shared_ptr<sdk::RewardedAd> nonSkippableAd;

    static inline engine::Event<AdLocation> InterstitialAdCompleted;
    static inline engine::Event<AdLocation, bool> RewardedAdCompleted;
    static inline engine::Event<AdLocation, bool> NonSkippableAdCompleted;
    static inline engine::Event<> AdsRemoved;

    // The service the next Instance starts; none means no adverts at all (nothing loads).
    static void SetService(std::shared_ptr<sdk::AdService> service);
    static const std::shared_ptr<sdk::AdService>& Service();

    static void LoadBannerAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void DestroyBannerAd();
    static bool IsShowingBannerAd() { return true; }
    static void LoadInterstitialAd();
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd(AdLocation location);
    static void LoadNonSkippableAd();
    static bool IsNonSkippableAdReady();
    static void ShowNonSkippableAd(AdLocation location);
    static void LoadRewardedAd() { LoadNonSkippableAd(); }
    static bool IsRewardedAdReady() { return IsNonSkippableAdReady(); }
    static void ShowRewardedAd(AdLocation) { LoadNonSkippableAd(); }
    static bool IsAdRemoved();
    static void RemoveAds();
    static void ResetRemoveAds();

    // Statics back to a fresh run (the service's objects dropped). For tests.
    static void ResetForTests();

    std::string _appKey;

protected:
    void Awake() override;

private:
    static void Init();
    static sdk::AdRequest Request();

    static void onBannerLoaded();
    static void onBannerFailedToLoad();
    static void onBannerShown();
    static void onBannerClicked();
    static void onInterstitialLoaded();
    static void onInterstitialFailedToLoad();
    static void onInterstitialShown();
    static void onInterstitialClosed();
    static void onInterstitialClicked();
    static void onNonSkippableVideoFailedToLoad();
    static void onNonSkippableVideoLoaded();
    static void onNonSkippableVideoShown();
    static void onNonSkippableVideoFinished();
    static void onNonSkippableAdFailedToShow();
    static void onNonSkippableVideoClosed();
};

}  // namespace UITemplate
