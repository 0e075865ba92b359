#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// The house rewarded video ("Canvas/AdVideo"), above every screen: a short animation of
// a red bar sliding out of a board, a progress bar and a countdown. Once it has played
// to its end the reward is earned (and said so); the close button is there from the
// start, and closing ends the video whenever it is pressed. Runs in real time, held while
// the window is put aside (hidden, minimised, unfocused).
class AdVideoOverlay : public engine::Cloneable<AdVideoOverlay> {
public:
    static constexpr float VIDEO_SECONDS = 5.0f;

    engine::Ref<engine::Image> _progress;      // filled from the left
    engine::Ref<engine::Text> _countdown;      // whole seconds left
    engine::Ref<engine::SceneObject> _timer;   // holds the countdown
    engine::Ref<engine::SceneObject> _earned;  // shown once the reward is earned
    engine::Ref<engine::SceneObject> _slidingBar;
    float _slideFrom = 0, _slideTo = 0;  // the bar's x at the start and end of a slide

    AdVideoOverlay();
    // Starts from the beginning; `rewarded` (may be empty) when it ends, `closed` on close.
    void Play(std::function<void()> rewarded, std::function<void()> closed);
    void Close();
    bool Playing() const { return playing_; }

protected:
    void Update() override;

private:
    void Show(float seconds);

    std::function<void()> rewarded_;
    std::function<void()> closed_;
    float elapsed_ = 0;
    bool playing_ = false;
};
