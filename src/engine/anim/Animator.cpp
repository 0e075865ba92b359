/*
 * Moves an object through named states, playing each state's clip and picking the next state by
 * triggers and exit times. States are entered through Enter, which sets the state's time and
 * raises the entry count. Step tries transitions, advances the time, fires the events passed and
 * applies the pose, comparing the entry count around the events to notice that one of them changed
 * the state. States refer to each other by name, resolved when a transition is taken.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimateDriver.h"

namespace engine {

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed) {
    // Find returns the first match, so a second state of the same name could not be reached.
    if (Find(name) >= 0) {
        Log::Info("Animator state added twice: " + name);
        return;
    }
    states_.push_back(State{std::move(name), std::move(clip), stateSpeed});
    if (default_ < 0) default_ = 0;
    // Built after it was enabled: start the default state now.
    if (current_ < 0 && IsActiveAndEnabled()) Enter(default_, 0);
}

void Animator::SetDefaultState(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        Log::Info("Animator default state not found: " + std::string(name));
        return;
    }
    // The running state is left alone; the new default is used the next time the default state is
    // entered.
    default_ = i;
}

bool Animator::SetStateClip(std::string_view name, std::shared_ptr<const AnimationClip> clip) {
    const int i = Find(name);
    if (i < 0) {
        Log::Info("Animator state not found: " + std::string(name));
        return false;
    }
    // The state's time is kept, so a clip of another length shifts the normalized time: 1 second
    // is 0.5 of a 2 second clip but 0.25 of a 4 second one.
    states_[static_cast<std::size_t>(i)].clip = std::move(clip);
    return true;
}

void Animator::AddTransition(Transition transition) {
    // With neither condition the transition would hold at once, so it waits for the end of the
    // first pass.
    if (transition.trigger.empty() && !transition.exitTime) transition.exitTime = 1.0f;
    transitions_.push_back(std::move(transition));
}

void Animator::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
    AddTransition(Transition{std::move(from), std::move(to), std::move(trigger), std::nullopt});
}

void Animator::AddAnyStateTransition(std::string to, std::string trigger) {
    AddTransition(Transition{"", std::move(to), std::move(trigger), std::nullopt});
}

void Animator::AddExitTransition(std::string from, std::string to, float exitTime) {
    AddTransition(Transition{std::move(from), std::move(to), "", exitTime});
}

void Animator::SetTrigger(std::string_view name) {
    // Stored once however often it is set, so two calls before a transition uses it count as one.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int i = Find(stateName);
    if (i < 0) {
        Log::Info("Animator state not found: " + std::string(stateName));
        return false;
    }
    Enter(i, normalizedTime);
    Pose();
    return true;
}

const std::string& Animator::CurrentStateName() const {
    // Static so that the returned reference stays valid when no state is current.
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

float Animator::StateLength() const {
    if (current_ < 0) return 1.0f;
    const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
    const float len = clip ? clip->Length() : 0.0f;
    // Never 0, so NormalizedTime can divide by it.
    return len > 0 ? len : 1.0f;
}

float Animator::NormalizedTime() const {
    return current_ < 0 ? 0.0f : time_ / StateLength();
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Enter(int state, float normalizedTime) {
    // Set first because StateLength reads it: entering a 4 second clip at 0.5 starts at 2 seconds.
    current_ = state;
    time_ = normalizedTime * StateLength();
    // Entered part-way, events up to that point count as already run; entered at the start, -1
    // lets those at time 0 run.
    eventsUpTo_ = time_ > 0 ? time_ : -1;
    ++entries_;
}

void Animator::FireEvents() {
    const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
    const float from = eventsUpTo_;
    // Moved on before the calls, since an event may enter another state, and the value Enter sets
    // must not be overwritten.
    eventsUpTo_ = time_;
    if (!clip || clip->Events().empty()) return;
    const std::uint64_t entry = entries_;
    clip->FireEvents(Object(), from, time_,
                     [this, entry] { return entries_ == entry && IsActiveAndEnabled(); });
}

bool Animator::Holds(const Transition& t) const {
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    return true;
}

bool Animator::TryTransition() {
    if (current_ < 0) return false;
    const std::string& here = CurrentStateName();
    // Any-state transitions first, then those of the current state, each in the order added.
    for (int pass = 0; pass < 2; ++pass)
        for (const Transition& t : transitions_) {
            if (pass == 0 ? !t.from.empty() : t.from != here) continue;
            if (!Holds(t)) continue;
            const int to = Find(t.to);
            // An unknown target is passed over with its trigger left set, and later transitions
            // still get their turn.
            if (to < 0) continue;
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            // The new state starts at 0; time run past the exit time is not carried over.
            Enter(to, 0);
            return true;
        }
    return false;
}

void Animator::Pose() {
    if (current_ < 0) return;
    const auto& clip = states_[static_cast<std::size_t>(current_)].clip;
    if (clip) clip->Sample(Object(), time_);
}

void Animator::Step() {
    if (current_ < 0 && default_ >= 0) Enter(default_, 0);
    if (current_ < 0) return;
    TryTransition();
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // The two speeds multiply: a 0.1 second frame at speed 2 in a state of speed 0.5 advances 0.1
    // seconds.
    time_ += dt * speed * states_[static_cast<std::size_t>(current_)].speed;
    const std::uint64_t entry = entries_;
    FireEvents();
    if (entries_ != entry || !IsActiveAndEnabled()) return;  // an event moved on; its state poses next frame
    // A state entered here is posed at time 0 now, and its events at 0 run in the next step.
    TryTransition();
    Pose();
}

void Animator::OnEnable() {
    triggers_.clear();
    current_ = -1;
    time_ = 0;
    if (default_ >= 0) {
        Enter(default_, 0);
        Pose();
    }
    AnimateDriver::Join(*this, [this] { Step(); });
}

void Animator::OnDisable() {
    AnimateDriver::Leave(*this);
}

}  // namespace engine
