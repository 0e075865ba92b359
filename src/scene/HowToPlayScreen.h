#pragma once

namespace engine {
class SceneObject;
}

// The "How to play" card ("Canvas/HowToPlay") over whatever screen is shown: a dimmed
// backdrop and a centred card ("Content") with the title, the goal with pictures of the
// red bar and the gate, how to take a move back with the hint button's bulb, and
// "HowToPlayClose". Its HowToPlayCard sits on the canvas; Settings' "HowToPlayButton"
// opens it.
void BuildHowToPlayScreen(engine::SceneObject* canvas);
