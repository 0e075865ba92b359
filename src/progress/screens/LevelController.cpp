/*
 * Fills one level card and turns a tap on it into a game start. SetLevelInfo stores the number and
 * the open flag that LoadLevel later reads, so a card that was not filled ignores taps, as
 * _available starts false. Awake ties LoadLevel to the object's Button and OnDestroy unties it.
 */
#include "progress/screens/LevelController.h"

#include "progress/screens/PackageController.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "localisation/ColorsPreset.h"
#include "progress/LevelGroup.h"
#include "progress/Scores.h"
#include "progress/screens/PackageController.h"

namespace UITemplate {

// _hooked is left out on purpose: the copy has no click handler until its own Awake adds one.
LevelController::LevelController(const LevelController& other)
    : engine::Cloneable<LevelController>(other),
      _levelText(other._levelText),
      _levelImage(other._levelImage),
      _lockImage(other._lockImage),
      _starsImages(other._starsImages),
      _available(other._available),
      _number(other._number) {}

void LevelController::SetLevelInfo(int number, bool available, int stars, const LevelGroup& difficulty) {
    using MultiLanguage::ColorName;
    using MultiLanguage::ColorShade;
    _number = number;
    _available = available;
    // The star row is reached as the parent of the first star, so one switch hides every star in
    // it; with no first star the row stays as it was.
    if (!_starsImages.empty() && _starsImages.front()) {
        if (engine::SceneObject* row = _starsImages.front()->Object().Parent()) row->SetActive(available);
    }
    if (_lockImage) {
        _lockImage->Object().SetActive(!available);
        _lockImage->color = difficulty.MainColor;
    }
    if (_levelText) {
        _levelText->SetText(std::to_string(number));
        // An open card's number lies over the white tile set below, a locked one over the second
        // colour, so each needs its own contrast rule.
        _levelText->color = available ? PackageController::TextColorOverWhite(difficulty.MainColor)
                                      : PackageController::TextColorOn(difficulty.SecondColor);
    }
    if (_levelImage)
        _levelImage->color =
            available ? engine::Color::White() : PackageController::CaptionBackground(difficulty.SecondColor);
    const engine::Color earned =
        MultiLanguage::ColorsPreset::GetColorByNameShade(ColorName::Yellow, ColorShade::Normal);
    const engine::Color missing =
        MultiLanguage::ColorsPreset::GetColorByNameShade(ColorName::Gray, ColorShade::Normal);
    // With stars = 2, images 0 and 1 turn yellow and image 2 grey; 0 leaves them all grey.
    for (std::size_t i = 0; i < _starsImages.size(); ++i)
        if (engine::Image* star = _starsImages[i])
            star->color = static_cast<int>(i) < stars ? earned : missing;
}

void LevelController::LoadLevel() {
    if (!_available) return;
    // The level is made current before the state changes, so code run by the change finds the
    // tapped level.
    Scores::Instance().CurrentLevelIndex = _number;
    GameManager::SetGameState(GameState::GamePlay);
}

void LevelController::Awake() {
    auto* button = Object().GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.Add<&LevelController::LoadLevel>(this);
    _hooked = true;
}

void LevelController::OnDestroy() {
    if (!_hooked) return;
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Remove<&LevelController::LoadLevel>(this);
    _hooked = false;
}

}  // namespace UITemplate
