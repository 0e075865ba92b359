/*
 * Shows the star level and the progress to the next one, first from the record's present values
 * and then from its two change signals. A level change sets the text directly, while a progress
 * change starts a routine that moves the fills. _subscribed remembers which record holds the
 * handlers, so that OnDisable removes them from that one only.
 */
#include "progress/screens/RankDisplayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameScores.h"
#include "progress/Scores.h"

namespace UITemplate {

void RankDisplayer::Awake() {
    if (!_rankText) _rankText = Object().GetComponentInChildren<engine::Text>(true);
}

void RankDisplayer::OnEnable() {
    GameScores& scores = Scores::Instance();
    // The star level comes from the stars won; stored progress may have changed since
    // the record was made (it is made before the packages are read in some starts).
    scores.UpdateStarLevel();
    ShowLevel(scores.StarLevel());
    UpdateAllFills(scores.StarLevelProgress());
    // The handlers are added after UpdateStarLevel, so a change it signals is not animated here;
    // the lines above have already drawn the result.
    scores.OnStarChanged.Add<&RankDisplayer::GameManagerOnOnStarChanged>(this);
    scores.OnCurrentStarChanged.Add<&RankDisplayer::GameScoresOnOnCurrentStarChanged>(this);
    _subscribed = &scores;
}

// A record replaced meanwhile may be gone: only the current one is touched.
void RankDisplayer::OnDisable() {
    if (_subscribed && _subscribed == &Scores::Instance()) {
        _subscribed->OnStarChanged.Remove<&RankDisplayer::GameManagerOnOnStarChanged>(this);
        _subscribed->OnCurrentStarChanged.Remove<&RankDisplayer::GameScoresOnOnCurrentStarChanged>(this);
    }
    _subscribed = nullptr;
}

void RankDisplayer::GameManagerOnOnStarChanged(int, int newValue) {
    ShowLevel(newValue);
}

void RankDisplayer::GameScoresOnOnCurrentStarChanged(float lastValue, float newValue) {
    StartRoutine(UpdateValue(lastValue, newValue));
}

void RankDisplayer::UpdateAllFills(float value) {
    for (engine::Image* image : _rankImages)
        if (image) image->fillAmount = value;
}

float RankDisplayer::FillAt(float lastProgress, float newProgress, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (lastProgress > newProgress) {
        // From 0.8 to 0.2 the way is 0.4 long: a quarter of it gives 0.9, three quarters give 1.1,
        // shown as 0.1, and the end gives 1.2, shown as 0.2.
        const float value = lastProgress + (newProgress + 1 - lastProgress) * f;
        return value - std::floor(value);  // into [0, 1)
    }
    return lastProgress + (newProgress - lastProgress) * f;
}

engine::Routine RankDisplayer::UpdateValue(float lastProgress, float newProgress) {
    UpdateAllFills(lastProgress);
    float elapsed = 0;
    for (;;) {
        // Unscaled time keeps the fills moving while game time is slowed or stopped.
        elapsed += engine::Time::unscaledDeltaTime;
        UpdateAllFills(FillAt(lastProgress, newProgress, elapsed / FILL_SECONDS));
        co_await engine::WaitForSecondsRealtime{engine::Time::unscaledDeltaTime};
        // Checked after the last fill was set. With frames of 0.125 s the third step is at 0.375
        // s, which FillAt clamps to the end, so the fills finish on newProgress.
        if (elapsed >= FILL_SECONDS) co_return;
    }
}

void RankDisplayer::ShowLevel(int level) {
    if (_rankText) _rankText->SetText(std::to_string(level));
}

}  // namespace UITemplate
