#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UITemplate {

class GameScores;

// The player's star level as a number and the way to the next one as fill images.
// While enabled it follows the record: a new star level shows at once, a change of the
// progress animates the fills over 0.3 s of real time, running up through full and
// round from empty when the progress passed a star level.
//
// `_rankText` is the first text among the display's children unless set.
class RankDisplayer : public engine::Cloneable<RankDisplayer> {
public:
    static constexpr float FILL_SECONDS = 0.3f;

    engine::Ref<engine::Text> _rankText;
    std::vector<engine::Ref<engine::Image>> _rankImages;

    RankDisplayer() = default;
    RankDisplayer(const RankDisplayer& other)
        : engine::Cloneable<RankDisplayer>(other),
          _rankText(other._rankText),
          _rankImages(other._rankImages) {}

    void GameManagerOnOnStarChanged(int lastValue, int newValue);
    void GameScoresOnOnCurrentStarChanged(float lastValue, float newValue);
    void UpdateAllFills(float value);

    // The fill shown `f` (0..1) of the way from `lastProgress` to `newProgress`; a fall
    // means a star level was passed, so the way runs up through 1 and wraps to 0.
    static float FillAt(float lastProgress, float newProgress, float f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateValue(float lastProgress, float newProgress);
    void ShowLevel(int level);

    GameScores* _subscribed = nullptr;
};

}  // namespace UITemplate
