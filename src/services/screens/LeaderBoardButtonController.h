#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

class LevelGroup;

// A button of the leaderboard list standing for one package: its name and colour. A tap
// opens that package's leaderboard (see OpenLeaderBoard). A Button on the same object
// calls LoadLeaderBoard.
class LeaderBoardButtonController : public engine::Cloneable<LeaderBoardButtonController> {
public:
    LeaderBoardButtonController() = default;
    LeaderBoardButtonController(const LeaderBoardButtonController& other);

    engine::Ref<MultiLanguage::MultiLanguageText> _difficultyText;
    engine::Ref<engine::Image> _difficultyImage;

    void SetDifficulty(const LevelGroup& difficulty);
    const LevelGroup* Difficulty() const { return _difficulty; }
    void LoadLeaderBoard();

    // What every leaderboard button does: remember the board and, online, open it when
    // the player allowed the connection, else the connect prompt; offline nothing more.
    static void OpenLeaderBoard(const std::string& leaderBoardType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const LevelGroup* _difficulty = nullptr;
    bool _hooked = false;
};

}  // namespace UITemplate
