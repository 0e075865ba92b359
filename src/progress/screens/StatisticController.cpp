#include "progress/screens/StatisticController.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "progress/LevelGroup.h"
#include "progress/screens/PackageController.h"

namespace UITemplate {

std::string StatisticController::FormatTime(float seconds) {
    // Past about 290 million years the milliseconds no longer fit a long long: no average is that.
    const double ms = static_cast<double>(seconds) * 1000.0;
    if (!std::isfinite(seconds) || seconds < 0 || ms >= 9.2e18) return NO_TIME;
    const auto milliseconds = std::llround(ms);
    const long long whole = milliseconds / 1000;
    const long long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
    char buffer[48];
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, secs);
    return buffer;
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
    if (_timeText)
        _timeText->SetText(difficulty.HasAverageTime() ? FormatTime(difficulty.AverageCompletedTime())
                                                       : NO_TIME);
    if (_difficultyImage)
        _difficultyImage->color = PackageController::CaptionBackground(difficulty.MainColor);
}

}  // namespace UITemplate
