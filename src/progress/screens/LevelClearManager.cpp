/*
 * Fills in the level-clear screen and guards its buttons. OnEnable() takes the level and package
 * from the held record and the result from Move and DesignMove, which must be set before the
 * screen is enabled; it then hides the stars and starts one ShowStar() routine for each star
 * earned. NextLevel() and Restart() reach GameEvents only when Busy() returns false.
 */
#include "progress/screens/LevelClearManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/Sound.h"
#include "localisation/CaptionFormat.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/StarRule.h"

namespace UITemplate {
namespace {

// The star's own animator, or that of the slot holding it.
engine::Animator* StarAnimator(const engine::Image& star) {
    if (auto* own = star.Object().GetComponent<engine::Animator>()) return own;
    engine::SceneObject* slot = star.Object().Parent();
    return slot ? slot->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// The gaps grow: star 0 waits FIRST_STAR_DELAY, star 1 one STAR_DELAY_STEP more, and star 2 three
// steps more than star 0 (1 + 2).
float LevelClearManager::StarDelay(int starIndex) {
    float delay = FIRST_STAR_DELAY;
    for (int i = 1; i <= starIndex; ++i) delay += static_cast<float>(i) * STAR_DELAY_STEP;
    return delay;
}

void LevelClearManager::OnEnable() {
    GameScores& scores = Scores::Instance();
    const int level = scores.CurrentLevelIndex;
    LevelGroup* group = nullptr;
    // Without a package the screen still opens: group stays null, the next button is hidden and
    // the best-move text falls back to Move.
    try {
        group = &scores.CurrentLevelGroup();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Level clear without a package: ") + e.what());
    }

    // Hidden on the package's last level too, where level equals TotalLevel.
    if (_nextButton) _nextButton->SetActive(group && level < group->TotalLevel);
    if (_addedCoinsGameObject) _addedCoinsGameObject->SetActive(false);
    if (_moveText) _moveText->SetText(std::to_string(Move));
    if (_bestMoveText) {
        const int best = group ? group->GetBestMove(level, LevelGroup::NO_BEST_MOVE) : Move;
        _bestMoveText->SetText(std::to_string(best));
    }
    if (_levelText)
        _levelText->SetText(
            MultiLanguage::CaptionFormat::Format("Level Number", {std::to_string(level)}, "{0}"));
    if (_optimumText) {
        // A DesignMove of zero or less counts as no optimum, so the hint stays hidden.
        const bool longer = DesignMove > 0 && Move > DesignMove;
        _optimumText->Object().SetActive(longer);
        if (longer)
            _optimumText->SetText(
                MultiLanguage::CaptionFormat::Format("Best Possible", {std::to_string(DesignMove)}, "{0}"));
    }
    // Every star starts transparent, including unearned ones, which no routine will reveal.
    for (engine::Image* star : _stars)
        if (star) star->color = star->color.WithAlpha(0);

    // Capped by the number of star images, so the index ShowStar() uses stays in range.
    const int count = std::min(StarRule::Stars(DesignMove, Move), static_cast<int>(_stars.size()));
    for (int i = 0; i < count; ++i) StartRoutine(ShowStar(i, StarDelay(i)));
}

engine::Routine LevelClearManager::ShowStar(int starIndex, float delay) {
    co_await engine::WaitForSeconds{delay};
    engine::Image* star = _stars[static_cast<std::size_t>(starIndex)];
    if (!star) co_return;
    if (engine::Animator* animator = StarAnimator(*star))
        animator->SetTrigger("show");
    else
        star->color = star->color.WithAlpha(1);  // no animation: show it plainly
    // Without a Sound instance the star still appears, just silently.
    if (const Sound* clips = Sound::Instance) {
        const auto& clip = starIndex == 0 ? clips->Star1 : starIndex == 1 ? clips->Star2 : clips->Star3;
        SoundManager::Play(clip, 1.0f, false);
    }
}

// True while state changes are blocked or once the game has left LevelClear, so a second click
// during the transition does not fire the event again.
bool LevelClearManager::Busy() {
    if (!GameManager::GetBlockChangeGameState() && GameManager::GetGameState() == GameState::LevelClear)
        return false;
    engine::Log::Info("Level clear: button ignored while the screen changes");
    return true;
}

void LevelClearManager::NextLevel() {
    if (Busy()) return;
    GameEvents::NextLevel();
}

void LevelClearManager::Restart() {
    if (Busy()) return;
    GameEvents::RestartAction();
}

}  // namespace UITemplate
