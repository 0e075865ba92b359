#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class Bar;

// A tile of the level list: a miniature of the level's starting position drawn from its
// level file with the board's own Bar (not draggable), and the level's progress: dimmed
// when not reachable yet, the highlight colour on the next level to play, the stars of a
// cleared level. Its number is its place among its parent's children + 1.
//
// `frameRegion` holds the miniature; its local origin is the miniature board's lower-left
// corner (pivot (0, 0)); the board is 98 units wide, cell = 98 / side (integer division).
// Without templates of its own the tile uses the miniature bars of BarLook. A Button on
// the tile's object gets OnClick, which makes this the current level of the record
// (entering GamePlay is the tile's other handlers' business), unless `clickSetsLevel` is
// off: a card with a rule of its own (locked levels stay shut) takes the tap instead.
class LevelButton : public engine::Cloneable<LevelButton> {
public:
    static constexpr int MINIATURE_UNITS = 98;
    static constexpr float LOCKED_ALPHA = 0.7f;

    LevelButton() = default;
    LevelButton(const LevelButton& other) = default;

    std::array<engine::Ref<engine::Image>, 3> stars{};
    engine::Ref<engine::Image> background;
    engine::Color passLevelColor = engine::Color::White();
    engine::Color currentLevelColor = engine::Color::White();
    std::shared_ptr<const engine::SceneObject> redBarPrefab;
    std::shared_ptr<const engine::SceneObject> barPrefab;
    engine::Ref<engine::SceneObject> frameRegion;
    int level = 1;
    bool clickSetsLevel = true;

    Bar* SpawnABar(const engine::SceneObject& prefab, int barX, int barY, int sizeH, int sizeV,
                   float barSize);
    void OnClick();

    // The miniature's bars, in level order.
    const std::vector<Bar*>& MiniatureBars() const { return bars_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void DrawMiniature(int world);

    std::vector<Bar*> bars_;
    bool hooked_ = false;
};
