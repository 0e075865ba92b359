#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

// A state machine of clips on its object. Each state plays a clip at a speed;
// transitions fire on a named trigger, on reaching an exit time, or both, from one
// state or from any state. Steps in the scene's Animate phase:
//   1. the first transition whose conditions hold is taken (any-state ones first);
//   2. the state's time advances (scaled or unscaled time);
//   3. transitions are checked once more (exit times just reached);
//   4. the current state's pose is applied.
// Between 2 and 3, the events of the state's clip that its time passed are called on
// the object (those at time 0 on the first step in the state); an event that changes
// the state ends the old state's events.
// Entering a state starts it at time 0. A trigger stays set until a transition uses
// it (or ResetTrigger). Enabling the component starts the default state afresh with
// no triggers set, and applies its first pose.
//
// Normalized time is time / clip length and keeps growing past 1, for looping and
// non-looping clips alike: 1.0 is the end of the first pass, 2.5 the middle of the
// third; a clip played once holds its last pose meanwhile. A state without a clip
// (or with an empty one) counts as one second long.
class Animator : public Cloneable<Animator> {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string trigger;            // empty: no trigger needed
        std::optional<float> exitTime;  // normalized time to reach, if any
    };

    bool useUnscaledTime = false;
    float speed = 1.0f;

    // The first state added is the default one.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed = 1.0f);
    void SetDefaultState(std::string_view name);
    // Gives a state another clip (a screen with an animation of its own); false (with a
    // log line) if there is no such state.
    bool SetStateClip(std::string_view name, std::shared_ptr<const AnimationClip> clip);
    void AddTransition(Transition transition);
    // Shorthands for the three usual kinds.
    void AddTriggerTransition(std::string from, std::string to, std::string trigger);
    void AddAnyStateTransition(std::string to, std::string trigger);
    void AddExitTransition(std::string from, std::string to, float exitTime = 1.0f);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state now and applies its pose; false (with a log line) if unknown.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);

    const std::string& CurrentStateName() const;
    float NormalizedTime() const;
    float StateTime() const { return time_; }
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // In state `name` and at least one pass through it done: what a screen swap waits for.
    bool HasFinished(std::string_view name) const { return IsInState(name) && NormalizedTime() >= 1.0f; }

    const std::vector<State>& States() const { return states_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Find(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    bool TryTransition();
    bool Holds(const Transition& t) const;
    float StateLength() const;
    void Step();
    void Pose();
    void FireEvents();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    int default_ = -1;
    int current_ = -1;
    float time_ = 0;
    float eventsUpTo_ = -1;      // play time whose events have run; below 0: none yet
    std::uint64_t entries_ = 0;  // counts state entries, so events can tell they were left
};

}  // namespace engine
