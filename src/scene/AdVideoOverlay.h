#pragma once
#include <functional>

#include "engine/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// The house rewarded video ("Canvas/AdVideo"), above every screen: a short animation of
// a red bar sliding out of a board, a progress bar and a countdown. Once it has played
// to its end the reward is earned (and said so); the close button is there from the
// start, and closing ends the video whenever it is pressed. Runs in real time.
class AdVideoOverlay : public engine::Cloneable<AdVideoOverlay> {
public:
    static constexpr float VIDEO_SECONDS = 5.0f;

    engine::Image* _progress = nullptr;      // filled from the left
    engine::Text* _countdown = nullptr;      // whole seconds left
    engine::SceneObject* _timer = nullptr;   // holds the countdown
    engine::SceneObject* _earned = nullptr;  // shown once the reward is earned
    engine::SceneObject* _slidingBar = nullptr;
    float _slideFrom = 0, _slideTo = 0;  // the bar's x at the start and end of a slide

    AdVideoOverlay();
    // Starts from the beginning; `rewarded` (may be empty) when it ends, `closed` on close.
    void Play(std::function<void()> rewarded, std::function<void()> closed);
    void Close();
    bool Playing() const { return playing_; }

    void Remap(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void Show(float seconds);

    std::function<void()> rewarded_;
    std::function<void()> closed_;
    float elapsed_ = 0;
    bool playing_ = false;
};
