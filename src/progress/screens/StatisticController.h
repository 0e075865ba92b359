#pragma once
#include <string>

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

class LevelGroup;

// One card of the statistics screen: the package's name, its completed levels out of
// its total ("7/50"), the average time of a win ("1:15") and the package's colour.
class StatisticController : public engine::Cloneable<StatisticController> {
public:
    engine::Ref<MultiLanguage::MultiLanguageText> _difficultyText;
    engine::Ref<engine::Text> _levelsText;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Image> _difficultyImage;

    void SetDifficulty(const LevelGroup& difficulty);

    // "{minutes}:{seconds}" of a time span, taken to the nearest millisecond: minutes
    // within the hour, no leading zeros, whole hours dropped (3725 s reads 2:5). A time
    // that is no number, below zero or too large to count in milliseconds reads 0:0.
    static std::string FormatTime(float seconds);
};

}  // namespace UITemplate
