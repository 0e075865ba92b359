#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/AdService.h"

namespace sdk {

class HouseAdDisplay;

// The desktop's advertising service: house adverts for the game itself, shown by the
// game's own screens. Loads take a short time on the service's clock, which the game
// advances each frame (so headless runs, faster than real time, see the same waits);
// every callback runs on the service's worker thread, in the order of its cause.
// With Fill::Fail every load fails, as when no advert is available.
class HouseAdService : public AdService, public std::enable_shared_from_this<HouseAdService> {
public:
    enum class Fill { House, Fail };
    static constexpr double BANNER_LOAD_SECONDS = 0.4;
    static constexpr double INTERSTITIAL_LOAD_SECONDS = 0.6;
    static constexpr double VIDEO_LOAD_SECONDS = 0.8;

    HouseAdService(std::shared_ptr<HouseAdDisplay> display, Fill fill);
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    void Initialize(std::function<void()> done) override;
    RequestConfiguration GetRequestConfiguration() const override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    // The service's clock in seconds; it only moves forward.
    void AdvanceClock(double now);
    // Runs `fn` on the worker once the clock has moved `delay` seconds on from now.
    void Schedule(double delay, std::function<void()> fn);
    // The last request of any advert, as it reached the service.
    AdRequest LastRequest() const;
    void NoteRequest(const AdRequest& request);
    Fill FillMode() const { return fill_; }
    const std::shared_ptr<HouseAdDisplay>& Display() const { return display_; }

private:
    struct Task {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> fn;
    };
    void Work();

    std::shared_ptr<HouseAdDisplay> display_;
    const Fill fill_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Task> tasks_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    bool stop_ = false;
    RequestConfiguration configuration_;
    AdRequest lastRequest_;
    std::thread worker_;
};

}  // namespace sdk
