/*
 * Runs one showing of the leaderboard screen from opening to closing. OnEnable resets the screen,
 * then either shows the offline message or puts up the waiting ghost and requests the scores. The
 * answer arrives later in OnScores, which builds the rows and starts RemoveLoader to take the
 * ghost away. The ticket in _showing ties an answer to its showing, and _loaderAlive tells whether
 * _loader may still be dereferenced.
 */
#include "services/screens/LeaderBoardManager.h"

#include <string>
#include <utility>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/UiManager.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/CardContainer.h"
#include "services/SocialFunctions.h"
#include "services/screens/LeaderboardElement.h"

namespace UITemplate {
namespace {

std::string ReplaceAll(std::string text, const std::string& mark, const std::string& value) {
    // The search resumes after the inserted value, so a value containing the mark is not replaced
    // again. The mark must not be empty, or the loop would never end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

void LeaderBoardManager::OnEnable() {
    if (_gameModeText) _gameModeText->SetTranslateId(GameModeString);
    if (_contentTransform) {
        for (std::size_t i = 0; i < _contentTransform->ChildCount(); ++i) {
            engine::SceneObject* child = _contentTransform->Child(i);
            // Old rows are recognised by name alone, so the names given in OnScores must keep
            // containing "Highscore".
            if (child->Name().find("Highscore") != std::string::npos) engine::SceneObject::Destroy(child);
        }
    }
    if (_lineTransform) _lineTransform->SetActive(false);
    if (_yourScoreTransform) _yourScoreTransform->SetActive(false);
    _alreadyExist = false;
    // Replacing the pointer expires the ticket of an earlier showing; the number it holds is never
    // read.
    _showing = std::make_shared<int>(0);
    ShowEmpty(nullptr);

    if (!GameManager::IsInternetAvailable()) {
        ShowEmpty("No Internet");
        return;
    }
    _loader = engine::Resources::Instantiate(LOADER_PATH, &Object());
    _loaderAlive = _loader ? _loader->AliveToken() : std::weak_ptr<void>();
    std::weak_ptr<int> ticket = _showing;
    // Without consent or after a failed login no answer comes, and the ghost stays until its own
    // time-out or OnDisable.
    SocialFunctions::GetScores(SocialFunctions::GetLeaderBoardName(GameModeString),
                               [this, ticket](auto score, auto scores, auto users) {
                                   if (ticket.expired()) return;  // the screen closed or reopened
                                   OnScores(std::move(score), std::move(scores), std::move(users));
                               });
}

void LeaderBoardManager::OnDisable() {
    _showing.reset();
    // A ghost left over from this showing (its routine stopped) must not keep blocking.
    if (_loader && !_loaderAlive.expired()) engine::SceneObject::Destroy(_loader);
    _loader = nullptr;
}

void LeaderBoardManager::OnScores(std::optional<sdk::ScoreEntry> score, std::vector<sdk::ScoreEntry> scores,
                                  std::vector<sdk::UserProfile> users) {
    // A repeated answer within one showing adds no second set of rows.
    if (!_alreadyExist) {
        for (std::size_t i = 0; i < scores.size(); ++i) {
            engine::SceneObject* row = CardContainer::CreateCard(_highScorePrefab.get(), _contentTransform,
                                                                 "Highscore" + std::to_string(i + 1));
            if (!row) break;
            auto* element = row->GetComponent<LeaderboardElement>();
            if (!element) continue;
            // Profiles are paired with scores by index; a missing one leaves the nickname empty.
            const std::string nickname = i < users.size() ? users[i].userName : std::string();
            element->SetLeaderboardInfo(scores[i].rank, scores[i].value, nickname,
                                        score && scores[i].rank == score->rank);
        }
        // Rank 10 gets no block, rank 11 does.
        if (score && score->rank > OWN_BLOCK_AFTER) {
            std::string place;
            if (!MultiLanguage::MultiLanguageManager::GetTranslateString("You on place", place))
                place = "You on place";
            // _yourRankText receives the score value; the rank goes into the sentence below.
            if (_yourRankText) _yourRankText->SetText(std::to_string(score->value));
            if (_youOnPlaceText)
                _youOnPlaceText->SetText(ReplaceAll(place, "${place}", std::to_string(score->rank)));
            // The line moves to the end first and the block after it, which leaves both below the
            // new rows with the block last.
            if (_lineTransform) {
                _lineTransform->SetActive(true);
                _lineTransform->SetAsLastSibling();
            }
            if (_yourScoreTransform) {
                _yourScoreTransform->SetActive(true);
                _yourScoreTransform->SetAsLastSibling();
            }
        }
        _alreadyExist = true;
        if (scores.empty() && !score) ShowEmpty("No Scores");
    }
    StartRoutine(RemoveLoader());
}

void LeaderBoardManager::ShowEmpty(const char* translateId) {
    if (!_emptyText) return;
    if (translateId) _emptyText->SetTranslateId(translateId);
    _emptyText->Object().SetActive(translateId != nullptr);
}

engine::Routine LeaderBoardManager::RemoveLoader() {
    // Rows spend two frames after filling on adjusting widths and cutting nicknames, and the ghost
    // stays up meanwhile.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The ghost's end clears the state lock, which the screen swap that shows this
    // screen may still hold: a fast answer waits for the swap, so that it is not cut short.
    const UiManager* switcher = nullptr;
    for (const engine::SceneObject* o = Object().Parent(); o && !switcher; o = o->Parent())
        switcher = o->GetComponent<UiManager>();
    while (switcher && switcher->Swapping()) co_await engine::NextFrame{};
    // The ghost may have ended itself during the waits above, so its token is tested only now.
    if (_loader && !_loaderAlive.expired()) engine::SceneObject::Destroy(_loader);
    _loader = nullptr;
}

}  // namespace UITemplate
