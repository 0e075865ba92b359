#include "progress/screens/StatisticController.h"

#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/screens/PackageController.h"

namespace UITemplate {

std::string StatisticController::FormatTime(float seconds) {
    // A stored average is never negative; one that reads as garbage shows as no time, as
    // does one whose milliseconds would not fit a long long (about 290 million years).
    const double ms = static_cast<double>(seconds) * 1000.0;
    if (!std::isfinite(seconds) || seconds < 0 || ms >= 9.2e18) return "0:0";
    const auto milliseconds = std::llround(ms);
    const long long whole = milliseconds / 1000;
    return std::to_string(whole / 60 % 60) + ":" + std::to_string(whole % 60);
}

void StatisticController::SetDifficulty(const LevelGroup& difficulty) {
    const engine::Color ink = PackageController::TextColorOn(difficulty.MainColor);
    // Every text of the card, captions included, in the ink that reads on its colour.
    std::vector<engine::Text*> texts;
    Object().GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) text->color = ink;
    if (_difficultyText) _difficultyText->SetTranslateId(difficulty.LevelGroupName);
    if (_levelsText)
        _levelsText->SetText(std::to_string(difficulty.CompletedLevel()) + "/" +
                             std::to_string(difficulty.TotalLevel));
    if (_timeText) _timeText->SetText(FormatTime(difficulty.AverageCompletedTime()));
    if (_difficultyImage)
        _difficultyImage->color = PackageController::CaptionBackground(difficulty.MainColor);
}

}  // namespace UITemplate
