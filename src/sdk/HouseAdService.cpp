/*
 * Plays out each advert's life as timed tasks on one worker thread. An advert object asks the
 * service to schedule its load result, and once loaded it hands the display callbacks that
 * schedule the later events the same way, so the game's handlers run on the worker and not inside
 * the call that caused them. The mutex guards the task list, clock, stop flag, configuration and
 * last request, while the loaded flag is atomic. Nothing timed completes unless AdvanceClock is
 * called, and the service must be owned by a shared_ptr because adverts reach it through weak
 * pointers.
 */
#include "sdk/HouseAdService.h"

#include <algorithm>
#include <chrono>

#include "sdk/HouseAdDisplay.h"

namespace sdk {
namespace {

constexpr const char* NO_FILL = "No fill";

// Runs a callback of an advert object if it has one.
template <class... Args>
void Call(const std::function<void(Args...)>& callback, Args... args) {
    // Calling an empty std::function throws, so callbacks the game left unset are skipped.
    if (callback) callback(args...);
}

// What the three kinds share: the service they load from and the loaded flag, which the
// worker sets and the game reads.
class HouseAd {
protected:
    explicit HouseAd(std::weak_ptr<HouseAdService> service) : service_(std::move(service)) {}

    // Starts a load: after `seconds` on the service's clock, `loaded` or `failed` runs on
    // the worker (nothing when the service is gone).
    template <class Self>
    void Load(const std::shared_ptr<Self>& self, const AdRequest& request, double seconds) {
        const std::shared_ptr<HouseAdService> service = service_.lock();
        // An advert may outlive its service; the load then ends without either callback.
        if (!service) return;
        service->NoteRequest(request);
        // A new load discards the advert held so far: until it succeeds, the object counts as not
        // loaded.
        loaded_ = false;
        const bool fail = service->FillMode() == HouseAdService::Fill::Fail;
        // The task holds a strong reference, so the advert survives until its result is delivered
        // even if the game drops it meanwhile.
        service->Schedule(seconds, [self, fail] {
            if (fail) {
                Call<const std::string&>(self->OnAdFailedToLoad, NO_FILL);
                return;
            }
            // Set before the callback, so a handler that checks or shows the advert at once finds
            // it loaded.
            self->loaded_ = true;
            Call(self->OnAdLoaded);
        });
    }
    // A callback of `self` on the worker, at once.
    template <class Self, class F>
    void Later(const std::shared_ptr<Self>& self, F member) {
        // Passes a pointer to the member, so the callback is looked up when the task runs, not
        // when it is queued.
        if (const std::shared_ptr<HouseAdService> service = service_.lock())
            service->Schedule(0, [self, member] { Call(self.get()->*member); });
    }
    std::shared_ptr<HouseAdDisplay> Display() const {
        const std::shared_ptr<HouseAdService> service = service_.lock();
        return service ? service->Display() : nullptr;
    }

    std::weak_ptr<HouseAdService> service_;
    // Atomic because the worker writes it without holding the service's mutex while the game reads
    // it.
    std::atomic<bool> loaded_{false};
};

class HouseBanner : public BannerView, public HouseAd, public std::enable_shared_from_this<HouseBanner> {
public:
    explicit HouseBanner(std::weak_ptr<HouseAdService> service) : HouseAd(std::move(service)) {}
    void LoadAd(const AdRequest& request) override {
        if (!destroyed_) Load(shared_from_this(), request, HouseAdService::BANNER_LOAD_SECONDS);
    }
    void Show() override {
        const std::shared_ptr<HouseAdDisplay> display = Display();
        // The destroyed flag is tested as well as the loaded one, since a load still pending at
        // Destroy sets loaded_ to true afterwards.
        if (destroyed_ || !loaded_ || !display) return;
        // The display keeps this callback while the banner is up; a weak reference stops it from
        // keeping the banner alive, and a tap after the banner is gone does nothing.
        std::weak_ptr<HouseBanner> weak = weak_from_this();
        display->ShowBanner([weak] {
            if (const auto self = weak.lock()) self->Later(self, &HouseBanner::OnAdLeavingApplication);
        });
    }
    void Hide() override {
        if (const std::shared_ptr<HouseAdDisplay> display = Display()) display->HideBanner();
    }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
        Hide();
    }

private:
    bool destroyed_ = false;
};

class HouseInterstitial : public InterstitialAd,
                          public HouseAd,
                          public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(std::weak_ptr<HouseAdService> service) : HouseAd(std::move(service)) {}
    void LoadAd(const AdRequest& request) override {
        Load(shared_from_this(), request, HouseAdService::INTERSTITIAL_LOAD_SECONDS);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        const std::shared_ptr<HouseAdDisplay> display = Display();
        if (!loaded_ || !display) return;
        // One load pays for one show; the next Show does nothing until another load succeeds.
        loaded_ = false;
        const auto self = shared_from_this();
        // Queued before the display is called, so OnAdOpening has the lower order number and
        // precedes OnAdClosed even if the display closes at once.
        Later(self, &HouseInterstitial::OnAdOpening);
        // The strong reference keeps the advert alive while it is on screen, although the game may
        // have let go of it.
        display->ShowInterstitial([self] { self->Later(self, &HouseInterstitial::OnAdClosed); });
    }
};

class HouseRewarded : public RewardedAd, public HouseAd, public std::enable_shared_from_this<HouseRewarded> {
public:
    explicit HouseRewarded(std::weak_ptr<HouseAdService> service) : HouseAd(std::move(service)) {}
    void LoadAd(const AdRequest& request) override {
        Load(shared_from_this(), request, HouseAdService::VIDEO_LOAD_SECONDS);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        const auto self = shared_from_this();
        const std::shared_ptr<HouseAdDisplay> display = Display();
        // Unlike the interstitial, a video that cannot be shown reports it, through the worker as
        // with the other events. With the service gone there is no worker, and nothing is
        // reported.
        if (!loaded_ || !display) {
            if (const std::shared_ptr<HouseAdService> service = service_.lock())
                service->Schedule(0,
                                  [self] { Call<const std::string&>(self->OnAdFailedToShow, "Not loaded"); });
            return;
        }
        loaded_ = false;  // a video plays once
        Later(self, &HouseRewarded::OnAdOpening);
        display->PlayVideo([self] { self->Later(self, &HouseRewarded::OnUserEarnedReward); },
                           [self] { self->Later(self, &HouseRewarded::OnAdClosed); });
    }
};

}  // namespace

// The worker starts inside the initialiser list. It is the last member declared, so the mutex,
// task list and clock it uses already exist by then.
HouseAdService::HouseAdService(std::shared_ptr<HouseAdDisplay> display, Fill fill)
    : display_(std::move(display)), fill_(fill), worker_([this] { Work(); }) {}

// Stops the worker and waits for it. A callback already running is finished first; tasks still
// queued are dropped without being run.
HouseAdService::~HouseAdService() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the change cannot fall between the worker's check of the flag and
        // its wait, where the wake-up would be lost.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void HouseAdService::Initialize(std::function<void()> done) {
    if (done) Schedule(0, std::move(done));
}

RequestConfiguration HouseAdService::GetRequestConfiguration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void HouseAdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
}

std::shared_ptr<BannerView> HouseAdService::CreateBanner(const std::string&) {
    return std::make_shared<HouseBanner>(weak_from_this());
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitial>(weak_from_this());
}

std::shared_ptr<RewardedAd> HouseAdService::CreateRewarded(const std::string&) {
    return std::make_shared<HouseRewarded>(weak_from_this());
}

void HouseAdService::AdvanceClock(double now) {
    {
        std::lock_guard lock(mutex_);
        // An equal or earlier time is ignored, so due times already handed out stay valid.
        if (now <= now_) return;
        now_ = now;
    }
    wake_.notify_all();
}

void HouseAdService::Schedule(double delay, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        // With the clock at 10.0, an interstitial load of 0.6 is due at 10.6: advancing to 10.5
        // leaves it queued, advancing to 10.7 runs it. A negative delay counts as zero.
        tasks_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(fn)});
    }
    wake_.notify_all();
}

AdRequest HouseAdService::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void HouseAdService::NoteRequest(const AdRequest& request) {
    std::lock_guard lock(mutex_);
    // What the service applies to every request, whatever the game sent.
    lastRequest_ = request;
    // Taken when the load is requested, so a later SetRequestConfiguration does not alter what was
    // noted.
    lastRequest_.configuration = configuration_;
}

void HouseAdService::Work() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The earliest task that is due, ties in the order they were scheduled.
        auto next = tasks_.end();
        // The list is unsorted, so the whole of it is scanned. At clock 2.0, a task due at 1.5
        // with order 6 runs before one due at 2.0 with order 5.
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
            if (it->due <= now_ && (next == tasks_.end() || it->due < next->due ||
                                    (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == tasks_.end()) {
            // Waiting releases the mutex. Whatever ends the wait, the loop tests the stop flag and
            // scans again, so a spurious wake-up is harmless.
            wake_.wait(lock);
            continue;
        }
        // Moved out and erased before unlocking, because a callback may schedule more tasks and
        // invalidate the iterator.
        std::function<void()> fn = std::move(next->fn);
        tasks_.erase(next);
        // The mutex is not recursive, so it must be free while the callback runs; otherwise a
        // handler that starts another load would deadlock.
        lock.unlock();
        fn();
        lock.lock();
    }
}

}  // namespace sdk
