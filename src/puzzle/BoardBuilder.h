#pragma once

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class BarRegion;

// Builds the puzzle board into a holder of the gameplay screen. The holder is the
// board's area (a layout element or a plain rectangle, 690 units wide at the reference
// width); its width sets the board's scale. The builder makes, under the holder:
//
//   BoardFrame                 690 x 690, centred, scaled by BarRegion::Scale
//     Frame                    the 12 px rounded frame on the darker tray
//     Board                    BarRegion + BoardLook (+ BoardKeyboard); 580 x 580,
//                              origin at its lower-left corner (cell (0, 0))
//       BoardBackground        the grid of inset cells, laid per level
//       ExitGate               the opening in the frame at the red bar's row, chevrons out
//       Bar_<key> ...          spawned per level from the two bar templates; Bar_0 is red
//
// and sets the templates, rectangles and holder of the BarRegion. The move counter and
// the best-moves label belong to the screen: pass them here or set them on the board
// later (`moveText`, `bestMoveText`; the best label's parent is shown only when the
// level has a best). The board loads its level by itself (see BarRegion).
class BoardBuilder {
public:
    struct Options {
        engine::Text* moveText = nullptr;      // shows "moves/design"
        engine::Text* bestMoveText = nullptr;  // shows the best move count
        bool keyboard = true;                  // keyboard play (BoardKeyboard)
    };

    static constexpr float FRAME_SIZE = 690.0f;
    static constexpr float GATE_WIDTH = 120.0f;

    static BarRegion* BuildBoard(engine::SceneObject* holder, const Options& options);
    static BarRegion* BuildBoard(engine::SceneObject* holder) { return BuildBoard(holder, Options{}); }
};
