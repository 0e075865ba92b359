#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Easing.h"

namespace engine {

class SceneObject;

// One running tween, shared by its handles and the runner.
struct TweenState {
    const SceneObject* target = nullptr;
    std::weak_ptr<void> alive;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    // Reads the start values and returns the function that applies eased progress 0..1.
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

}  // namespace engine
