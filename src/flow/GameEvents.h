#pragma once
#include "engine/Event.h"

namespace UITemplate {

// Gameplay signals raised by menus and buttons and acted on by the board and the
// gameplay controls, so neither side knows the other. Handlers run at once, in the
// order they were added.
class GameEvents {
public:
    GameEvents() = delete;

    static inline engine::Event<> OnContinueAction;
    static inline engine::Event<> OnRestartAction;
    static inline engine::Event<> OnSkipAction;
    static inline engine::Event<> OnNextLevelAction;
    static inline engine::Event<> OnHintAction;

    static void ContinueAction() { OnContinueAction.Raise(); }
    static void RestartAction() { OnRestartAction.Raise(); }
    static void SkipAction() { OnSkipAction.Raise(); }
    static void NextLevel() { OnNextLevelAction.Raise(); }
    static void HintAction() { OnHintAction.Raise(); }
};

}  // namespace UITemplate
