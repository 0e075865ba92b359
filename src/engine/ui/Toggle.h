#pragma once
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off widget: a click (or Enter) flips it and raises onValueChanged(isOn). Its
// `graphic` (a check mark) shows only while on. In a ToggleGroup, turning one on turns
// the others off, and the one that is on cannot be clicked off unless the group allows
// switching off.
class Toggle : public Cloneable<Toggle, Selectable> {
public:
    Toggle() = default;
    // A copy keeps the state and settings; its handlers start empty.
    Toggle(const Toggle& other);
    // Leaves its group even when it was never awoken (and so gets no OnDestroy).
    ~Toggle() override;

    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void Press() override;
    void OnPointerClick(PointerEventData&) override { Press(); }
    // A copy's group reference already points at the copy's group when the group was
    // copied with it; this moves the copy's registration there.
    void Remap(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    // Puts this toggle in the list of the group it points at (and out of any other).
    void Register();
    void Unregister();
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    // The group whose list holds this toggle; each side forgets the other when it goes,
    // so neither is left pointing at freed memory.
    ToggleGroup* registered_ = nullptr;
    float graphicAlpha_ = -1;  // the check mark's own alpha, read when first shown
};

}  // namespace engine
