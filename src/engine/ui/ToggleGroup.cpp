/*
 * Keeps the group's list of toggles and switches the others off when one reports itself on.
 * Toggles add and remove themselves through Register and Unregister, so loops that call back into
 * them walk a copy of the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Copy: handlers of the toggles switched off may change the group.
    const std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list)
        if (t != on && t->IsOn()) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list) t->SetIsOn(false);
}

ToggleGroup::~ToggleGroup() {
    ReleaseAll();
}

void ToggleGroup::OnDestroy() {
    ReleaseAll();
}

// The list is emptied before the toggles are told, so the Unregister that SetGroup(nullptr)
// triggers finds nothing to erase. A second call does nothing.
void ToggleGroup::ReleaseAll() {
    const std::vector<Toggle*> list = toggles_;
    toggles_.clear();
    for (Toggle* t : list) t->SetGroup(nullptr);
}

}  // namespace engine
