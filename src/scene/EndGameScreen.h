#pragma once

namespace engine {
class SceneObject;
}

// The end-game screen, built into its panel ("Canvas/EndGame"), in the card of its
// Content (EndGameManager there): the heading and the pack line, the mascot (CrazyGhost
// or DiscouragedGhost), the way back (HomeButton after the hardest package, else
// PackagesButton), RestartButton (replays the last level) and RateButton.
class EndGameScreen {
public:
    static constexpr float CARD_HEIGHT = 980;  // the card's own height, every screen shape
    static void Build(engine::SceneObject* panel);
};
