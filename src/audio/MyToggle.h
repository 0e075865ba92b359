#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace UITemplate {

// Shows a settings toggle's state: its icon text and icon image in the active or the
// disabled colour, and only the state image that matches. It follows the toggle by
// itself while enabled (and shows the current state when enabled); OnValueChanged may
// also be wired to other toggles' events.
class MyToggle : public engine::Cloneable<MyToggle> {
public:
    engine::Ref<engine::Text> _iconText;
    engine::Ref<engine::Image> _iconImage;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _disableColor = engine::Color(1, 1, 1, 0.4f);
    engine::Ref<engine::Image> _activeStateImage;
    engine::Ref<engine::Image> _disableStateImage;
    engine::Ref<engine::Toggle> _toggle;

    // Shows the toggle's current state (the argument is the new value, as the toggle's
    // event passes it; the toggle itself is read when there is one).
    void OnValueChanged(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool isOn);
    engine::Toggle* _listening = nullptr;
    std::weak_ptr<void> _listeningAlive;
};

}  // namespace UITemplate
