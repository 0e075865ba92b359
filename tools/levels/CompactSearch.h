#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/Board.h"
#include "levels/Solver.h"
#include "levels/StateTable.h"

namespace levels {

// The solver's breadth-first search for the common boards: up to 8x8 cells and 32 bars,
// every offset in one 64-bit word. It stores the same positions in the same order as the
// general search, with less work per position: each stored position carries the bars
// that can slide at all and the bars worth sliding next, both kept up to date from the
// few bars a slide can affect, and slides are written without a branch per distance.
class CompactSearch {
public:
    static constexpr int MAX_BARS = 32;
    static constexpr int MAX_CELLS = 8;

    static bool Fits(const Board& board, int words) {
        return board.side <= MAX_CELLS && words == 1 && board.bars.size() <= MAX_BARS;
    }

    CompactSearch();

    // `board` keeps the rules and Fits; `fields` is its layout.
    Solution Solve(const Board& board, const std::vector<Field>& fields, bool withPath, size_t maxStates);

    size_t Bytes() const;

private:
    struct Node {
        uint64_t key;
        std::array<uint64_t, 2> occupied;  // row-major and column-major cells
        uint32_t movable;                  // bars with a free cell at either end
        uint32_t next;                     // bars whose slides are generated from here
        uint32_t parent;
    };
    struct Slide {
        uint64_t key;
        uint32_t parent;
        uint32_t bar;
    };

    void Setup(const Board& board, const std::vector<Field>& fields);
    int Offset(uint64_t key, int b) const {
        return static_cast<int>((key >> _shift[static_cast<size_t>(b)]) & _fieldMask[static_cast<size_t>(b)]);
    }
    bool IsGoal(const Node& node) const;
    uint32_t Movable(uint64_t key, uint64_t rows, uint32_t known, uint32_t check) const;
    size_t Slides(const Node& cur, uint32_t parent, Slide* out) const;
    void Place(Node& node, const Node& from, const Slide& s) const;
    std::vector<Move> PathTo(size_t goal) const;
    Move ExitMove(uint64_t key) const;

    int _side = 0, _n = 0, _red = 0;
    uint32_t _all = 0;
    std::array<int, MAX_BARS> _shift{}, _length{}, _lineShift{}, _vertical{};
    std::array<uint64_t, MAX_BARS> _fieldMask{};
    std::array<uint32_t, MAX_BARS> _sameLine{}, _above{};
    // Per bar and offset: its cells row-major and column-major, and the cells at its ends.
    std::array<std::array<std::array<uint64_t, MAX_CELLS>, 2>, MAX_BARS> _cells{};
    std::array<std::array<uint64_t, MAX_CELLS>, MAX_BARS> _ends{};
    // [slid bar vertical][lo][hi]: the bars across the lines lo..hi-1.
    std::array<std::array<std::array<uint32_t, MAX_CELLS + 1>, MAX_CELLS + 1>, 2> _crossing{};
    std::array<uint64_t, MAX_CELLS> _rightOfRed{};

    StateTable<1> _table;
    std::vector<Node> _nodes;
    std::vector<Slide> _slides;
};

}  // namespace levels
