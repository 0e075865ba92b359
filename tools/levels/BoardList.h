#pragma once
#include <string>
#include <string_view>

#include "levels/Level.h"

namespace levels {

// Boards one a line, as puzzle collections list them: "[MOVES] CELLS [ANYTHING...]".
// CELLS are the board's rows from the top, left to right, side x side characters: 'o' or
// '.' an empty cell, 'A' the red bar (key "0"), any other letter one bar. MOVES, when
// given, is the optimum the line claims; -1 when not.
struct BoardLine {
    int claimed = -1;
    Level level;
};

// Lines that hold nothing (blank, or a '#' comment).
bool IsBlankBoardLine(std::string_view line);

// False with `error` set when the line is not a board; the level is not checked against
// the board rules (RuleViolations does that).
bool ParseBoardLine(std::string_view line, BoardLine& out, std::string& error);

}  // namespace levels
