#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "sdk/SocialService.h"

namespace engine {
class Text;
}
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// One leaderboard: each time the screen opens it clears the old rows and, online, asks
// SocialFunctions for the scores of GameModeString's board while the waiting ghost
// stands in. The answer becomes one row per top entry (the player's rows, matched by
// rank, in yellow) and, when the player ranks below the top 10, a last block with the
// player's place and score under a separator line. Offline the screen keeps its title
// and no rows. An empty board says why: offline, or no scores yet.
class LeaderBoardManager : public engine::Cloneable<LeaderBoardManager> {
public:
    static constexpr const char* LOADER_PATH = "Prefabs/Loader";
    static constexpr int OWN_BLOCK_AFTER = 10;

    std::shared_ptr<const engine::SceneObject> _highScorePrefab;  // its name holds "Highscore"
    engine::Ref<engine::SceneObject> _contentTransform;
    engine::Ref<engine::SceneObject> _lineTransform;
    engine::Ref<engine::SceneObject> _yourScoreTransform;
    engine::Ref<engine::Text> _youOnPlaceText;
    engine::Ref<engine::Text> _yourRankText;
    engine::Ref<MultiLanguage::MultiLanguageText> _gameModeText;
    // Shown over an empty board: "No Internet" offline, "No Scores" for an empty answer.
    engine::Ref<MultiLanguage::MultiLanguageText> _emptyText;

    // The board to show: "Top 10" or a package's LevelGroupName; kept across showings.
    static inline std::string GameModeString = "Top 10";

    // The score answer (public for the service's callback).
    void OnScores(std::optional<sdk::ScoreEntry> score, std::vector<sdk::ScoreEntry> scores,
                  std::vector<sdk::UserProfile> users);

    engine::SceneObject* Loader() const { return _loaderAlive.expired() ? nullptr : _loader; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RemoveLoader();
    void ShowEmpty(const char* translateId);

    bool _alreadyExist = false;
    engine::SceneObject* _loader = nullptr;
    // The ghost ends itself when its time is up: only a live one is destroyed here.
    std::weak_ptr<void> _loaderAlive;
    // Answers for an earlier showing are dropped: each showing has its own ticket.
    std::shared_ptr<int> _showing;
};

}  // namespace UITemplate
