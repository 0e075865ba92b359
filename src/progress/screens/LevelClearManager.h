#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace UITemplate {

// The level-clear screen. The board leaves the counts of the level just won in Move and
// DesignMove before it switches to the level-clear or end-game state; each time the
// screen opens it shows them: the moves of the win, the level's best (which already
// counts this win), and one to three stars by the star rule, revealed one after another
// in game time (0.5 s, 0.8 s, 1.4 s), each with its clip (Star1, Star2, Star3).
//
// A star is an image whose animator (its own, or its slot's) has the trigger "show";
// opening the screen makes every star transparent (its colour otherwise unchanged) and
// the animation brings it in.
// The buttons: NextLevel raises the next-level signal (the board advances and reloads),
// Restart the restart signal. Both ignore a tap while a screen swap runs: the state
// change would be refused, and a next-level signal without it would skip a level.
class LevelClearManager : public engine::Cloneable<LevelClearManager> {
public:
    static inline int Move = 0;
    static inline int DesignMove = 0;

    static constexpr float FIRST_STAR_DELAY = 0.5f;  // game time
    static constexpr float STAR_DELAY_STEP = 0.3f;   // added i x this before star i

    engine::Ref<engine::SceneObject> _nextButton;
    engine::Ref<engine::SceneObject> _addedCoinsGameObject;
    engine::Ref<engine::Text> _moveText;
    engine::Ref<engine::Text> _bestMoveText;
    // "Level 7", and "Best possible: 5" only when the win took more than the level's
    // design count (its fewest moves), so the player knows a shorter way exists.
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _optimumText;
    std::vector<engine::Ref<engine::Image>> _stars;

    void NextLevel();
    void Restart();

    // The delay of star `starIndex` after the screen opens.
    static float StarDelay(int starIndex);

protected:
    void OnEnable() override;

private:
    engine::Routine ShowStar(int starIndex, float delay);
    static bool Busy();
};

}  // namespace UITemplate
