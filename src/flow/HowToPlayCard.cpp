/*
 * Shows and hides the how-to-play card as the game state changes. Every change first hides a card
 * that is up, then may open it again for play. `_open` remembers the component whose card is
 * showing, which lets the static back-key path reach it; hiding or disabling that component clears
 * it.
 */
#include "flow/HowToPlayCard.h"

#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "flow/GameManager.h"
#include "progress/Scores.h"

namespace UITemplate {

bool HowToPlayCard::Shown() {
    return engine::Prefs::GetInt(SHOWN_PREF) == 1 || engine::Prefs::GetString(SHOWN_PREF) == "1";
}

void HowToPlayCard::Show() {
    if (!_card || _card->ActiveSelf()) return;
    _card->SetActive(true);
    _open = this;
    if (auto* animator = _card->GetComponent<engine::Animator>()) animator->SetTrigger("show");
}

void HowToPlayCard::Close() {
    engine::Prefs::SetInt(SHOWN_PREF, 1);
    Hide();
}

bool HowToPlayCard::CloseOpenCard() {
    HowToPlayCard* open = _open;
    // False lets GameManager carry on with its normal back step.
    if (!open || !open->_card || !open->_card->ActiveSelf()) return false;
    open->Close();
    return true;
}

void HowToPlayCard::Hide() {
    if (_card) _card->SetActive(false);
    if (_open == this) _open = nullptr;
}

void HowToPlayCard::OnEnable() {
    GameManager::OnGameStateChanged.Add<&HowToPlayCard::GameManagerOnGameStateChanged>(this);
}

void HowToPlayCard::OnDisable() {
    if (_open == this) _open = nullptr;
    GameManager::OnGameStateChanged.Remove<&HowToPlayCard::GameManagerOnGameStateChanged>(this);
}

// Another screen takes the card away with the one it was opened over; only its own
// button counts as having seen it.
void HowToPlayCard::GameManagerOnGameStateChanged(GameState, GameState now) {
    if (_card && _card->ActiveSelf()) Hide();
    // Coming back from Pause also passes here, so a card hidden unseen opens again.
    if (now != GameState::GamePlay || Shown()) return;
    const GameScores& record = Scores::Instance();
    // The group index counts from 0 but the level index from 1.
    if (record.CurrentLevelGroupIndex == 0 && record.CurrentLevelIndex == 1) Show();
}

}  // namespace UITemplate
