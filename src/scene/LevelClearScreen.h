#pragma once
#include "engine/Component.h"

namespace engine {
class SceneObject;
}

// The level-clear screen, built into its panel ("Canvas/LevelClear"): one card that
// drops in each time the screen opens (this component), with the title on its ribbon,
// three star slots, the moves and best moves, and the replay and next buttons:
//
//   Content/Card                     LevelClearManager, LevelClearScreen
//     Heading                        "Level Complete"
//     Stars/Star<1..3>               an empty slot; its animator's "show" brings in
//       Full                         the earned star (inactive until then)
//     LevelText                      the level's name above the ribbon ("Level 12")
//     MovesRow/MovesCaption, MovesValue  caption at the left, number right-aligned
//     BestMovesRow/BestMovesCaption, BestMovesValue
//     ReplayButton, NextButton
class LevelClearScreen : public engine::Cloneable<LevelClearScreen> {
public:
    static constexpr float DROP_HEIGHT = 240;     // the card starts this far above its place
    static constexpr float DROP_SECONDS = 0.35f;  // real time

    static void Build(engine::SceneObject* panel);
    // "Card/Compliment/Word": Compliment's word, shown by an animation event after the stars.
    static void BuildCompliment(engine::SceneObject* card);

protected:
    void OnEnable() override;
};
