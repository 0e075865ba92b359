#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace UITemplate {

// One row of a leaderboard: rank, nickname and score, in the palette's yellow for the
// player's own rows, with the cup on rank 1. A frame after it is filled the score's
// minimum width follows its rect and, one frame later, a nickname too long for its rect
// (one character per 50 units of its size delta) is cut and ends in "...".
class LeaderboardElement : public engine::Cloneable<LeaderboardElement> {
public:
    static constexpr float UNITS_PER_CHARACTER = 50;

    engine::Ref<engine::Text> _number;
    engine::Ref<engine::Text> _nickname;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::SceneObject> _cupImage;

    void SetLeaderboardInfo(int rank, std::int64_t value, const std::string& nickname, bool isMine);

    // The nickname rule: more than n = floor(sizeDeltaX / 50) characters, with n >= 1,
    // keep the first n and "..."; otherwise the name as it is.
    static std::string CutNickname(const std::string& nickname, float sizeDeltaX);

private:
    engine::Routine CheckSize();
};

}  // namespace UITemplate
