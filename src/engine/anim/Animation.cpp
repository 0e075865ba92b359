/*
 * Advances a play time each step, samples the clip's pose at it and fires the events it passed.
 * The Play overloads and OnEnable start clips through Begin, which resets the time and raises the
 * play count. Step, joined to the driver while the component is enabled, carries the clip on until
 * it ends or Stop drops it.
 */
#include "engine/anim/Animation.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimateDriver.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
    if (!added) return;
    for (Named& n : clips_)
        if (n.name == name) {
            n.clip = std::move(added);
            return;
        }
    clips_.push_back(Named{std::move(name), std::move(added)});
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const Named& n : clips_)
        if (n.name == name) return n.clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    Begin(clip, clip->name);
    return true;
}

bool Animation::Play(std::string_view name) {
    auto found = GetClip(name);
    if (!found) {
        Log::Info("Animation clip not found: " + std::string(name) + " on '" + Object().Name() + "'");
        return false;
    }
    clip = found;
    Begin(std::move(found), std::string(name));
    return true;
}

void Animation::Begin(std::shared_ptr<AnimationClip> c, std::string name) {
    playing_ = std::move(c);
    playingName_ = std::move(name);
    time_ = 0;
    // Below 0 so that the first step also fires events at time 0.
    eventsUpTo_ = -1;
    ++plays_;
    playing_->Sample(Object(), 0);
}

void Animation::Stop() {
    playing_.reset();
    playingName_.clear();
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playingName_ == name;
}

void Animation::SetPlayTime(float seconds) {
    time_ = seconds;
    if (playing_) playing_->Sample(Object(), time_);
}

void Animation::OnEnable() {
    AnimateDriver::Join(*this, [this] { Step(); });
    if (playAutomatically && clip && !playing_) Begin(clip, clip->name);
}

void Animation::OnDisable() {
    AnimateDriver::Leave(*this);
    Stop();
}

void Animation::Step() {
    if (!playing_) return;
    auto current = playing_;  // the pose may trigger code that plays another clip
    time_ += (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    current->Sample(Object(), time_);
    if (!current->Events().empty()) {
        const float from = eventsUpTo_;
        eventsUpTo_ = time_;
        // The count tells a restart where the pointer can't: an event that plays the same clip
        // again leaves playing_ equal but raises plays_.
        const std::uint64_t play = plays_;
        current->FireEvents(Object(), from, time_,
                            [this, play] { return plays_ == play && IsActiveAndEnabled(); });
        if (plays_ != play) return;
    }
    // Sampling clamps a non-looping clip's time to its length, so the end pose is already applied
    // when the clip is dropped.
    if (playing_ == current && !current->Loops() && time_ >= current->Length()) Stop();
}

}  // namespace engine
