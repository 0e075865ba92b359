#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one, unless allowSwitchOff).
class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other)
        : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}
    // Lets its toggles go even when it was never awoken (and so gets no OnDestroy).
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    void SetAllTogglesOff();

    // Called by toggles.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* on);

protected:
    void OnDestroy() override;

private:
    void ReleaseAll();
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
