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

    // A time span as a clock reads it, taken to the nearest millisecond and cut to whole
    // seconds: "1:05", and "1:02:05" past the hour. A time that is no number, below zero
    // or too large to count in milliseconds reads as none.
    static std::string FormatTime(float seconds);
    // What a card shows for a package without a timed win.
    static constexpr const char* NO_TIME = "-:--";
};

}  // namespace UITemplate
