#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UITemplate {

class LevelGroup;

// One card of the levels screen: the level's number and, when it can be played, its
// stars (earned ones yellow, the others grey); a locked card shows its lock instead, on
// the package's second colour. Tapping an open card makes its level current and starts
// the game; a locked card does nothing.
//
// A Button on the card's object calls LoadLevel. A level preview (LevelButton) on the
// same object draws the miniature; its own click (which would make any tapped level
// current, locked or not) must be off (`clickSetsLevel`), so this card's rule decides.
class LevelController : public engine::Cloneable<LevelController> {
public:
    LevelController() = default;
    LevelController(const LevelController& other);

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Image> _levelImage;
    engine::Ref<engine::Image> _lockImage;
    std::vector<engine::Ref<engine::Image>> _starsImages;  // children of one star row
    bool _available = false;
    std::int32_t _number = 0;

    void SetLevelInfo(int number, bool available, int stars, const LevelGroup& difficulty);
    void LoadLevel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _hooked = false;
};

}  // namespace UITemplate
