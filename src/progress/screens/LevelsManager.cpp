/*
 * Builds the level cards of the current package when the screen opens and destroys them when it
 * closes. OnEnable fills the header, creates and fills the cards, and then calls ScrollTo, which
 * counts the children of _levels and so must come after them. Progress is read afresh at each
 * opening, and nothing is cached between openings.
 */
#include "progress/screens/LevelsManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/CardContainer.h"
#include "progress/screens/LevelController.h"
#include "progress/screens/PackageController.h"

namespace UITemplate {

void LevelsManager::OnEnable() {
    // A pointer carries the result out of the try block, since a reference could not be bound
    // there and used below.
    const LevelGroup* found = nullptr;
    try {
        found = &Scores::Instance().CurrentLevelGroup();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Levels screen without a package: ") + e.what());
        return;
    }
    const LevelGroup& group = *found;
    const engine::Color ink = PackageController::TextColorOn(group.MainColor);
    if (_currentDifficultyText) {
        _currentDifficultyText->SetTranslateId(group.LevelGroupName);
        _currentDifficultyText->color = ink;
    }
    if (_completedLevelsText) {
        // Each level offers three stars, so 12 stars in a package of 10 levels reads "12/30".
        _completedLevelsText->SetText(std::to_string(group.GetAllNumStarInWorld()) + "/" +
                                      std::to_string(group.TotalLevel * 3));
        _completedLevelsText->color = ink;
    }
    if (_levelsImage) _levelsImage->color = PackageController::CaptionBackground(group.MainColor);
    if (_emojiImage) {
        auto sprite = group.Emoji.empty() ? nullptr : engine::Sprite::Load(group.Emoji);
        _emojiImage->Object().SetActive(sprite != nullptr);
        if (sprite) _emojiImage->sprite = std::move(sprite);
    }

    // With 4 as the highest completed level, levels 1 to 5 are open. In a finished package of 10
    // this is 11, which the loop never reaches and the min below brings back to 10.
    const int open = group.CompletedLevel() + 1;
    for (int number = 1; number <= group.TotalLevel; ++number) {
        engine::SceneObject* card =
            CardContainer::CreateCard(_levelPrefab.get(), _levels, "Level" + std::to_string(number));
        // A card that can't be made ends the filling, and the list is not scrolled.
        if (!card) return;
        if (auto* controller = card->GetComponent<LevelController>())
            controller->SetLevelInfo(number, number <= open, group.GetNumStarInWorld(number, 0), group);
    }
    ScrollTo(std::min(open, group.TotalLevel));
}

void LevelsManager::ScrollTo(int number) {
    if (!_levels || !_levels->Parent()) return;
    auto* grid = _levels->GetComponent<engine::GridLayoutGroup>();
    auto* scroll = _levels->Parent()->GetComponent<engine::ScrollRect>();
    if (!grid || !scroll || grid->constraint != engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    // At least one column, as a count of 0 would divide by zero below.
    const int columns = std::max(1, grid->constraintCount);
    const int cards = static_cast<int>(_levels->ChildCount());
    // Rounds up, so a part-filled last row counts: 10 cards in 3 columns take 4 rows.
    const int rows = (cards + columns - 1) / columns;
    const float pitch = grid->cellSize.y + grid->spacing.y;
    // The rows have one gap fewer than their number, so one spacing comes off again.
    const float height = grid->padding.Vertical() + static_cast<float>(rows) * pitch - grid->spacing.y;
    // How far the list reaches beyond the view; 0 when it all fits, which pins it to the top.
    const float room = std::max(0.0f, height - _levels->Parent()->Rect().size().y);
    // The zero-based row to put at the top, one before the level's own: level 8 in 3 columns is in
    // row 2, so row 1 goes to the top. The first row has none before it and stays at 0.
    const int row = std::max(0, (number - 1) / columns - 1);
    scroll->StopMovement();
    // The list hangs from the view's top: moving it up by y scrolls y down the list.
    const engine::Vec2 at = _levels->Rect().anchoredPosition();
    _levels->Rect().SetAnchoredPosition({at.x, std::clamp(static_cast<float>(row) * pitch, 0.0f, room)});
}

void LevelsManager::OnDisable() {
    if (CardContainer::DyingWithObject(*this)) return;
    CardContainer::DestroyCards(_levels);
}

}  // namespace UITemplate
