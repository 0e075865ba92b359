#include "engine/ui/Toggle.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& o)
    : Cloneable<Toggle, Selectable>(o), graphic(o.graphic), isOn_(o.isOn_), group_(o.group_) {
    Register();
}

Toggle::~Toggle() {
    Unregister();
}

ToggleGroup* Toggle::Group() const {
    return group_;
}

void Toggle::Register() {
    ToggleGroup* group = group_;
    if (registered_ == group) {
        if (group) group->Register(this);
        return;
    }
    Unregister();
    registered_ = group;
    if (registered_) registered_->Register(this);
}

void Toggle::Unregister() {
    if (registered_) registered_->Unregister(this);
    registered_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The reference reads empty once the group's object is gone; the registration does not.
    if (group_ == group && registered_ == group) return;
    group_ = group;
    Register();
    if (group && isOn_) group->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // The graphic may have been set after OnEnable: show the state even when unchanged.
    if (isOn_ == on) {
        ShowGraphic();
        return;
    }
    isOn_ = on;
    if (ToggleGroup* group = group_; on && group) group->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The group's toggle that is on is not clicked off.
    if (ToggleGroup* group = group_; isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (!graphic) return;
    if (graphicAlpha_ < 0) graphicAlpha_ = graphic->color.a > 0 ? graphic->color.a : 1.0f;
    graphic->color.a = isOn_ ? graphicAlpha_ : 0.0f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Register();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    Unregister();
}

void Toggle::Remap(const CloneMap&) {
    // Moved without the on-rule: the copied states are the template's, already settled.
    Register();
}

}  // namespace engine
