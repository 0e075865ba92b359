#pragma once
#include <string>

#include "engine/Component.h"

namespace UITemplate {

// A button for one fixed leaderboard ("Top 10"): it hooks itself to the Button on its
// object and opens `_leaderBoard` as the package buttons open theirs.
class SingleLeaderBoardButton : public engine::Cloneable<SingleLeaderBoardButton> {
public:
    SingleLeaderBoardButton() = default;
    SingleLeaderBoardButton(const SingleLeaderBoardButton& other)
        : engine::Cloneable<SingleLeaderBoardButton>(other), _leaderBoard(other._leaderBoard) {}

    std::string _leaderBoard = "Default";

    void LoadLeaderBoard();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _hooked = false;
};

}  // namespace UITemplate
