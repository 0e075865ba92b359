#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RunState.h"
#include "shared/GameState.h"

namespace UITemplate {

// The card that explains the goal to a new player: it opens by itself over the first
// level of the first package until it has been closed once (the preference
// "HowToPlayShown" then holds 1; a script may set it beforehand, as a number or a text),
// and Settings opens it again on demand. A change of screen hides it without counting as
// seen; the back key closes it, as its button does, and goes no further back. Lives on an
// object that stays active; `_card` is the card's own object, hidden until shown.
class HowToPlayCard : public engine::Cloneable<HowToPlayCard> {
public:
    static constexpr const char* SHOWN_PREF = "HowToPlayShown";

    engine::Ref<engine::SceneObject> _card;

    // Whether the card has been closed once.
    static bool Shown();
    void Show();
    // Hides the card and remembers that it was seen.
    void Close();
    // The back key's turn: closes a card that is up and says so.
    static bool CloseOpenCard();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::RunValue<HowToPlayCard*> _open{nullptr};
    void Hide();
    void GameManagerOnGameStateChanged(GameState last, GameState now);
};

}  // namespace UITemplate
