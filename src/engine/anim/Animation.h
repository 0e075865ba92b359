#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

// Plays one clip at a time on its object, chosen by name. Clips are shared: changing a
// clip held here changes it wherever it is held. Clips built at run time are added by
// name (AddClip) and played like authored ones. Steps in the scene's Animate phase:
// time advances, the pose is applied, then the events the time passed are called.
class Animation : public Cloneable<Animation> {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;        // play the default clip when enabled
    bool useUnscaledTime = false;
    float speed = 1.0f;

    // Adds or replaces the clip of that name.
    void AddClip(std::shared_ptr<AnimationClip> added, std::string name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    std::size_t ClipCount() const { return clips_.size(); }

    // Starts from the beginning and applies the first pose at once. A clip played by
    // name becomes the default clip. False (with a log line) for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    float PlayTime() const { return time_; }
    // Jumps the playing clip to `seconds` and applies that pose.
    void SetPlayTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Named {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    void Begin(std::shared_ptr<AnimationClip> c, std::string name);
    void Step();

    std::vector<Named> clips_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0;
    float eventsUpTo_ = -1;
    std::uint64_t plays_ = 0;
};

}  // namespace engine
