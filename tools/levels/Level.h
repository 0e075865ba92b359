#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace levels {

// A level file as the game reads it, with what the checks need besides the bars.
struct Level {
    struct Piece {
        std::string key;                 // "0" is the red bar
        int x = 0, y = 0, w = 1, h = 1;  // bottom-left cell and size, as the reader gives them
        int cells = 0;                   // grid cells carrying the key (less than w*h: a gap)
        bool IsRed() const { return key == "0"; }
        bool Horizontal() const { return w > h; }
    };

    int move = 0;
    int side = 0;
    int rows = 0;  // row pieces of the grid text
    std::vector<Piece> pieces;
};

// Parses level text through the game's reader. On failure returns false with `error` set
// (the message does not repeat the file name).
bool ParseLevel(const std::string& text, const std::string& source, Level& level, std::string& error);
bool ReadLevelFile(const std::filesystem::path& file, Level& level, std::string& error);

// Level file text: "move" as a number, "matrix", and the grid rows top first.
std::string LevelText(const Level& level);

// The violations of the board rules (red bar, bar shapes, inside, overlaps, gaps);
// empty when the level can be played by the solver.
std::vector<std::string> RuleViolations(const Level& level);

// Position identity, independent of keys: the same string means the same position.
std::string PositionSignature(const Level& level);
// The level flipped top to bottom: the same puzzle with the gate row mirrored.
Level MirrorTopBottom(const Level& level);

// The house rule for shipped levels: the red bar's row, counted from the top, is (side - 1) / 2.
int GateRowFromBottom(int side);

constexpr int MIN_SIDE = 3;
constexpr int MAX_SIDE = 11;

}  // namespace levels
