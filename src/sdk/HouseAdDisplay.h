#pragma once
#include <functional>

namespace sdk {

// Where the house adverts appear: the game's own screens draw them (a banner strip at
// the bottom of every screen, full-screen overlays above every screen). Called on the
// main thread; the callbacks come back on the main thread too.
class HouseAdDisplay {
public:
    virtual ~HouseAdDisplay() = default;
    // Shows or hides the banner; `clicked` runs when the player taps it.
    virtual void ShowBanner(std::function<void()> clicked) = 0;
    virtual void HideBanner() = 0;
    // A full-screen advert with a close button from the start.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    // The rewarded video: `rewarded` when it has played to its end, `closed` when the
    // player closes it (before or after the end).
    virtual void PlayVideo(std::function<void()> rewarded, std::function<void()> closed) = 0;
};

}  // namespace sdk
