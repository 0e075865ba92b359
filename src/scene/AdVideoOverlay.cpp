/*
 * One real-time counter drives the video: Play resets it, Update advances it and redraws through
 * Show, and reaching VIDEO_SECONDS stops it and runs the reward callback. Close hides the object
 * and runs the other callback, whether or not the reward came first. Each callback is taken out of
 * its member before it runs, so one Play runs it at most once.
 */
#include "scene/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

AdVideoOverlay::AdVideoOverlay() {
    WantsUpdate();
}

void AdVideoOverlay::Play(std::function<void()> rewarded, std::function<void()> closed) {
    rewarded_ = std::move(rewarded);
    closed_ = std::move(closed);
    elapsed_ = 0;
    playing_ = true;
    Object().SetActive(true);
    Object().SetAsLastSibling();  // above every screen and the banner
    Show(0);
}

void AdVideoOverlay::Close() {
    if (!Object().ActiveSelf() && !playing_) return;
    playing_ = false;
    rewarded_ = {};
    // Taken out first, so that a callback that calls Play again keeps the new closed_ it has just
    // set.
    std::function<void()> closed = std::move(closed_);
    closed_ = {};
    Object().SetActive(false);
    if (closed) closed();
}

void AdVideoOverlay::Update() {
    // A window put aside holds the video where it is, as a phone holds an advert.
    if (!playing_ || engine::Application::IsPaused()) return;
    elapsed_ += engine::Time::unscaledDeltaTime;
    // Must come before rewarded_ is emptied: Show lights _earned only while the callback is still
    // held.
    Show(elapsed_);
    if (elapsed_ < VIDEO_SECONDS) return;
    playing_ = false;
    std::function<void()> rewarded = std::move(rewarded_);
    rewarded_ = {};
    if (rewarded) rewarded();
}

void AdVideoOverlay::Show(float seconds) {
    const float done = std::clamp(seconds / VIDEO_SECONDS, 0.0f, 1.0f);
    if (_progress) _progress->fillAmount = done;
    // Rounded up: at 1.2 s the 3.8 s left read as 4, and 0 appears only at the end.
    if (_countdown)
        _countdown->SetText(
            std::to_string(static_cast<int>(std::ceil(VIDEO_SECONDS - std::min(seconds, VIDEO_SECONDS)))));
    const bool over = done >= 1.0f;
    if (_timer) _timer->SetActive(!over);
    if (_earned) _earned->SetActive(over && rewarded_);
    if (_slidingBar) {
        // One slide a second and a quarter, easing out, the bar waiting a moment at the gate.
        const float phase = std::fmod(seconds, 1.25f) / 1.0f;
        const float t = std::min(phase, 1.0f);
        const float eased = 1 - (1 - t) * (1 - t);
        engine::Vec2 at = _slidingBar->Rect().anchoredPosition();
        // Half a second into a slide eased is 0.75. At 5 s fmod is back at 0, so `over` is what
        // keeps the bar at _slideTo.
        at.x = _slideFrom + (_slideTo - _slideFrom) * (over ? 1.0f : eased);
        _slidingBar->Rect().SetAnchoredPosition(at);
    }
}
