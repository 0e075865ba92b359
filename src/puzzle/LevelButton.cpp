/*
 * Sets up one tile of the level list. Awake hooks the click, and Start works out the tile's
 * number, compares it with the package's progress to choose fading, stars and background, then
 * draws the miniature. The number must be known before the drawing, since it selects the layout to
 * load. A missing package or layout is logged, and the tile stays in place without that part.
 */
#include "puzzle/LevelButton.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "puzzle/Bar.h"
#include "puzzle/BarLook.h"
#include "puzzle/LevelLayout.h"

void LevelButton::Awake() {
    if (!clickSetsLevel) return;
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->onClick.Add<&LevelButton::OnClick>(this);
        hooked_ = true;
    }
}

void LevelButton::OnDestroy() {
    // Relies on hooked_ rather than clickSetsLevel, because that public field may have changed
    // since Awake.
    if (!hooked_) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&LevelButton::OnClick>(this);
    hooked_ = false;
}

void LevelButton::OnClick() {
    UITemplate::Scores::Instance().CurrentLevelIndex = level;
}

void LevelButton::Start() {
    UITemplate::GameScores& scores = UITemplate::Scores::Instance();
    const engine::SceneObject* parent = Object().Parent();
    // Sibling indexes start at 0, so the third child is level 3; a tile without a parent counts as
    // level 1.
    level = (parent ? Object().SiblingIndex() : 0) + 1;
    // Remains 1 if the package cannot be read, so level 1 gets the highlight and the later tiles
    // are dimmed.
    int next = 1;
    const UITemplate::LevelGroup* group = nullptr;
    try {
        group = &scores.CurrentLevelGroup();
        next = group->CompletedLevel() + 1;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Level tile without a package: ") + e.what());
    }

    if (level > next) {
        auto* fade = Object().GetComponent<engine::CanvasGroup>();
        if (!fade) fade = Object().AddComponent<engine::CanvasGroup>();
        fade->alpha = LOCKED_ALPHA;
    }
    // With 4 levels completed, next is 5: tiles 1 to 4 get their stars here, tile 5 is highlighted
    // and tile 6 onwards is dimmed.
    if (level < next && group) {
        const int n = group->GetNumStarInWorld(level, 1);
        for (int i = 0; i < 3; ++i)
            if (engine::Image* star = stars[static_cast<std::size_t>(i)]) star->Object().SetActive(n > i);
    }
    if (background) background->color = level == next ? currentLevelColor : passLevelColor;
    DrawMiniature(scores.CurrentLevelGroupIndex + 1);
}

void LevelButton::DrawMiniature(int world) {
    if (!frameRegion) return;
    try {
        const LevelLayout layout = LevelLayout::Load(world, level);
        // Integer division keeps the cell a whole number of units: side 6 gives 98 / 6 = 16, so
        // the bars span 96 of the 98 units.
        const float cell = static_cast<float>(MINIATURE_UNITS / layout.matrixSize);
        // Templates already set on the tile are kept; only a missing one is built.
        if (!barPrefab) barPrefab = BarLook::MakeTemplate(BarLook::Kind::Mini, false);
        if (!redBarPrefab) redBarPrefab = BarLook::MakeTemplate(BarLook::Kind::Mini, true);
        for (const BarState& state : layout.bars) {
            Bar* bar = SpawnABar(state.isRedBar ? *redBarPrefab : *barPrefab, static_cast<int>(state.pos.x),
                                 static_cast<int>(state.pos.y), state.sizeH, state.sizeV, cell);
            if (!bar) continue;
            bar->key = state.key;
            bar->isRedBar = state.isRedBar;
            bar->Object().SetName("Bar_" + state.key);
        }
    } catch (const std::exception& e) {
        engine::Log::Info("Level " + std::to_string(level) + " miniature not drawn: " + e.what());
        return;
    }
    std::vector<const BarState*> states(bars_.begin(), bars_.end());
    const std::vector<int> hues = BarLook::AssignHues(states);
    // Goes by bars_, not layout.bars, because a bar whose template failed was never added; hues
    // and bars therefore share the same indexes.
    for (std::size_t i = 0; i < bars_.size(); ++i) BarLook::Paint(*bars_[i], hues[i], BarLook::Kind::Mini);
}

Bar* LevelButton::SpawnABar(const engine::SceneObject& prefab, int barX, int barY, int sizeH, int sizeV,
                            float barSize) {
    engine::SceneObject* object = engine::SceneObject::Instantiate(prefab, frameRegion);
    Bar* bar = object->GetComponent<Bar>();
    // A template without a Bar costs only that one bar: its object is destroyed at once and the
    // caller skips the null result.
    if (!bar) {
        engine::Log::Info("Miniature bar template '" + prefab.Name() + "' has no Bar; bar left out");
        engine::SceneObject::DestroyImmediate(object);
        return nullptr;
    }
    bar->barSize = barSize;
    bar->SetSize(sizeH, sizeV);
    bar->UpdateSprite();
    object->Rect().SetLocalScale({1, 1});
    bar->pos = {static_cast<float>(barX), static_cast<float>(barY)};
    bar->SetRaycastTarget(false);  // the tile takes the clicks; the miniature never moves
    bar->UpdateLocalPosition();
    bars_.push_back(bar);
    return bar;
}
