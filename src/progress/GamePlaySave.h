#pragma once
#include "engine/Event.h"

// The record of an interrupted game. Nothing in the game creates one yet; the player
// record keeps a slot for it so that saved texts that carry one still load.
class GamePlaySave {
public:
    static inline engine::Event<> ScoreChanged;

    int Score() const { return _score; }

private:
    int _score = 0;
};
