#include "engine/ui/Toggle.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& o)
    : Cloneable<Toggle, Selectable>(o), graphic(o.graphic), isOn_(o.isOn_), group_(o.group_) {
    if (group_) group_->Register(this);
}

Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_) {
        group_->Register(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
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
    if (on && group_) group_->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The group's toggle that is on is not clicked off.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (!graphic) return;
    if (graphicAlpha_ < 0) graphicAlpha_ = graphic->color.a > 0 ? graphic->color.a : 1.0f;
    graphic->color.a = isOn_ ? graphicAlpha_ : 0.0f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

void Toggle::Remap(const CloneMap& map) {
    Selectable::Remap(map);
    graphic = map.Map(graphic);
    // A group outside the copied tree is shared; one inside it is the copy's.
    // Moved without the on-rule: the copied states are the template's, already settled.
    if (ToggleGroup* mapped = map.Map(group_); mapped != group_) {
        if (group_) group_->Unregister(this);
        group_ = mapped;
        if (group_) group_->Register(this);
    }
}

}  // namespace engine
