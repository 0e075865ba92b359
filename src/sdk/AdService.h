#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sdk {

// What every ad request carries: the service's request configuration as set at start,
// and the player's consent to personalised adverts.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    std::string maxAdContentRating;  // "G", "PG", "T", "MA"; empty: not set
};

struct AdRequest {
    RequestConfiguration configuration;
    bool personalised = true;
};

// The advertising service the game talks to: a banner, an interstitial and a rewarded
// video, each an object with its own callbacks. Set the callbacks before the first load;
// they may run on a thread of the service's own, never while the game's call is still
// inside the service.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdLeavingApplication;
};

// What the two full-screen kinds share: load, show once loaded, open and close.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
};

class InterstitialAd : public FullScreenAd {
public:
    std::function<void()> OnAdLeavingApplication;
};

class RewardedAd : public FullScreenAd {
public:
    std::function<void(const std::string& error)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Starts the service; `done` runs once it is ready (the game need not wait for it).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual RequestConfiguration GetRequestConfiguration() const = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // A standard-size banner anchored at the bottom of the screen.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace sdk
