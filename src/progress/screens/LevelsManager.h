#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The levels screen of the current package: each time it opens, its header shows the
// package's name, colour and stars gathered out of those available, and one card per
// level is made from `_levelPrefab` (which carries a LevelController) under `_levels`,
// named "Level1", "Level2", ...; every completed level and the one after the highest
// completed level are open. Each time it closes, the cards are destroyed.
//
// When `_levels` is a grid inside a scroll view, the list opens scrolled so that the
// next level to play shows, with the row before it above.
class LevelsManager : public engine::Cloneable<LevelsManager> {
public:
    std::shared_ptr<const engine::SceneObject> _levelPrefab;
    engine::Ref<engine::SceneObject> _levels;
    engine::Ref<MultiLanguage::MultiLanguageText> _currentDifficultyText;
    engine::Ref<engine::Text> _completedLevelsText;
    engine::Ref<engine::Image> _levelsImage;
    // The package's icon in the header, when it has one (optional).
    engine::Ref<engine::Image> _emojiImage;

    // Scrolls the list to show level `number` (1-based) one row below the top, as far as
    // the list allows; nothing unless the list is a grid in a scroll view.
    void ScrollTo(int number);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UITemplate
