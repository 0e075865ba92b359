/*
 * Keeps a label on the held record's best score, listening to a static event, so replacing the
 * record needs no new subscription.
 */
#include "progress/screens/HighScoreController.h"

#include <string>

#include "engine/ui/Text.h"
#include "progress/GameScores.h"
#include "progress/Scores.h"

void HighScoreController::OnEnable() {
    UITemplate::GameScores::BestScoreChanged.Add<&HighScoreController::OnBestScoreChanged>(this);
    // The event reports only later changes, so the current score is drawn here.
    OnBestScoreChanged();
}

void HighScoreController::OnDisable() {
    UITemplate::GameScores::BestScoreChanged.Remove<&HighScoreController::OnBestScoreChanged>(this);
}

void HighScoreController::OnBestScoreChanged() {
    if (_highScoreText) _highScoreText->SetText(std::to_string(UITemplate::Scores::Instance().BestScore()));
}
