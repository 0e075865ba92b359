/*
 * Drops presses on inactive buttons and sends refused ones to onRefused.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled()) return;
    if (!IsInteractable()) {
        onRefused.Raise();
        return;
    }
    onClick.Raise();
}

}  // namespace engine
