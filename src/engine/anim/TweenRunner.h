#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct TweenState;

// The tweens of one scene, stepped in its Animate phase (a hidden scene service).
class TweenRunner : public Component {
public:
    static constexpr std::string_view kObjectName = "~Tweens";

    void Add(std::shared_ptr<TweenState> tween);
    // Finishes a tween: with complete = true it jumps to its end and calls back.
    static void Finish(TweenState& tween, bool complete);
    int Kill(const void* target, bool complete);
    int Count(const void* target) const;
    std::size_t Size() const { return tweens_.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Run();
    int hook_ = 0;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
