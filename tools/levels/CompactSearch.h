#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/Board.h"
#include "levels/KeySet.h"
#include "levels/Solver.h"

namespace levels {

// The solver's breadth-first search for the common boards: up to 8x8 cells and 21 bars,
// every offset in three bits of one 64-bit word. It stores the same positions in the same
// order as the general search, with less work per position: each stored position carries
// the bars that can slide at all and the bars worth sliding next, both kept up to date
// from the few bars a slide can affect, and slides are written without a branch per
// distance.
class CompactSearch {
public:
    static constexpr int MAX_BARS = 21;
    static constexpr int MAX_CELLS = 8;

    static bool Fits(const Board& board) {
        return board.side <= MAX_CELLS && board.bars.size() <= static_cast<size_t>(MAX_BARS);
    }

    CompactSearch();

    // `board` keeps the rules and Fits.
    Solution Solve(const Board& board, bool withPath, size_t maxStates);

    size_t Bytes() const;

private:
    struct Node {
        uint64_t key;
        std::array<uint64_t, 2> occupied;  // row-major and column-major cells
        uint32_t movable;                  // bars with a free cell at either end
        uint32_t next;                     // bars whose slides are generated from here
    };
    // What the inner loops read of a bar, together.
    struct Bar {
        // Per offset: its cells row-major and column-major, and the cells at its ends.
        std::array<std::array<uint64_t, MAX_CELLS>, 2> cells;
        std::array<uint64_t, MAX_CELLS> ends;
        std::array<uint64_t, MAX_CELLS> steps;  // k slides up in the bar's field
        uint32_t self;                          // the bar as a bit
        uint32_t others;                        // the other bars on its line
        int length, vertical, lineShift, room;
        int runs;  // where the bar's length starts in _runs
    };

    static int Offset(uint64_t key, int b) { return static_cast<int>((key >> (3 * b)) & 7); }
    void Setup(const Board& board);
    bool IsGoal(const Node& node) const;
    uint32_t Movable(uint64_t key, uint64_t rows, uint32_t known, uint32_t check) const;
    template <int R>
    Solution Search(Solution& result, bool withPath, size_t maxStates);
    template <int R>
    [[gnu::always_inline]] inline size_t Slides(const Node& cur, uint32_t parent, uint64_t* __restrict keys,
                                                uint32_t* __restrict parents) const;
    [[gnu::always_inline]] inline void Place(Node& node, const Node& from, uint64_t key) const;
    std::vector<Move> PathTo(size_t goal) const;
    Move ExitMove(uint64_t key) const;

    int _side = 0, _n = 0, _red = 0;
    uint32_t _all = 0;
    // The bars, and NONE past them: no cells, no free end, no slide.
    static constexpr int NONE = MAX_BARS;
    static constexpr uint32_t NONE_BIT = uint32_t{1} << NONE;
    std::array<Bar, MAX_BARS + 1> _bars{};
    // [bar][from][to], of a slide: the bars whose slides are generated after it (low
    // half) and the cells it emptied or filled, as bits of its line (from bit 32).
    std::array<std::array<std::array<uint64_t, MAX_CELLS>, MAX_CELLS>, MAX_BARS> _slid{};
    // [slid bar vertical][lines as bits]: the bars across those lines.
    std::array<std::array<uint32_t, 1 << MAX_CELLS>, 2> _across{};
    std::array<uint64_t, MAX_CELLS> _rightOfRed{};
    // [length - 1][line's cells as bits][offset]: the free cells below and above a bar
    // there, `below | (below + above) << 4`, made for one board side at a time; length 1
    // is NONE's, all zero.
    std::array<uint8_t, 3 * (1 << MAX_CELLS) * MAX_CELLS> _runs{};
    int _runsSide = 0;

    KeySet _table;
    std::vector<Node> _nodes;
    std::vector<uint32_t> _parents;       // of each stored position, the one it was reached from
    std::vector<uint64_t> _slideKeys;     // the positions a batch's slides reach
    std::vector<uint32_t> _slideParents;  // and the positions they come from
    std::vector<uint32_t> _fresh;         // the slides of a batch that reached new positions
};

}  // namespace levels
