#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable widget: a click on it (or Enter while it has the keyboard focus) raises
// onClick, unless it is not interactable.
//   auto* play = obj->AddComponent<engine::Button>();
//   play->onClick.Add<&HomeScreen::OnPlay>(this);
class Button : public Cloneable<Button, Selectable> {
public:
    Button() = default;
    // A copy keeps the look and settings; its click handlers start empty.
    Button(const Button& other) : Cloneable<Button, Selectable>(other) {}

    Event<> onClick;
    // A press while not interactable, so the screen can say why nothing happens.
    Event<> onRefused;

    void Press() override;
    void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace engine
