// The board's rules on any board of one-cell-thick bars and any moves within the limits
// they give: bars never overlap nor leave the board (the red bar only through the gate),
// and taking back every move restores the start.
#include <cstdint>
#include <deque>
#include <vector>

#include "puzzle/BarState.h"
#include "puzzle/BoardRules.h"

namespace {

// A reading position over the input. Next gives 0 once the bytes are spent, so a short input still
// makes a complete bar; More is what ends the loops.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    int Next() { return at < size ? data[at++] : 0; }
};

// Counts the bars over each cell of the grid and fails at the first cell that is outside it or
// taken twice. A red bar's cells at x >= side are skipped before the range test: with side 6, a
// red bar of length 2 at x 5 takes cell 5 and its other cell is not counted.
bool Fits(const std::vector<BarState*>& bars, int side) {
    std::vector<int> cells(static_cast<std::size_t>(side * side), 0);
    for (const BarState* b : bars)
        for (int i = 0; i < b->AxisSize(); ++i) {
            const int x = static_cast<int>(b->pos.x) + (b->isHorizontal ? i : 0);
            const int y = static_cast<int>(b->pos.y) + (b->isHorizontal ? 0 : i);
            if (b->isRedBar && x >= side) continue;  // out through the gate
            if (x < 0 || y < 0 || x >= side || y >= side) return false;
            if (++cells[static_cast<std::size_t>(y * side + x)] > 1) return false;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    // Sides run from 3 to 11 and bar counts from 0 to 15: a byte of 10 gives a side of 3 + 10 % 9
    // = 4.
    const int side = 3 + in.Next() % 9;
    const int barCount = in.Next() % 16;
    std::deque<BarState> states;  // stable addresses for the rules
    std::vector<BarState*> placed;
    for (int i = 0; i < barCount && in.More(); ++i) {
        BarState b;
        b.isHorizontal = in.Next() % 2 == 0;
        const int length = 1 + in.Next() % 4;
        (b.isHorizontal ? b.sizeH : b.sizeV) = length;
        b.pos = {static_cast<float>(in.Next() % side), static_cast<float>(in.Next() % side)};
        // Red is open only while nothing has been placed, so there is one red bar at most, and
        // none once a vertical bar comes first.
        b.isRedBar = placed.empty() && b.isHorizontal;
        b.key = b.isRedBar ? "0" : std::string(1, static_cast<char>('A' + i));
        states.push_back(b);
        placed.push_back(&states.back());
        // Fits lets a red bar reach past the gate, so the start needs its own test that the bar
        // lies wholly inside.
        if (!Fits(placed, side) ||
            (b.isRedBar && b.pos.x + static_cast<float>(length) > static_cast<float>(side))) {
            placed.pop_back();
            states.pop_back();
        }
    }
    if (placed.empty()) return 0;
    BoardRules rules;
    rules.Reset(side, 10);
    for (BarState* b : placed) rules.AddBar(*b);
    rules.UpdateBarLimit();
    std::vector<engine::Vec2> start;
    for (const BarState* b : placed) start.push_back(b->pos);

    while (in.More()) {
        BarState& bar = *placed[static_cast<std::size_t>(in.Next()) % placed.size()];
        const int lo = static_cast<int>(rules.LowestStart(bar));
        const int hi = static_cast<int>(rules.HighestStart(bar));
        if (hi < lo) __builtin_trap();  // a bar always has its own place
        // A place from lo to hi inclusive: with lo 1 and hi 4, a byte of 10 gives 1 + 10 % 4 = 3.
        const int to = lo + in.Next() % (hi - lo + 1);
        engine::Vec2 pos = bar.pos;
        (bar.isHorizontal ? pos.x : pos.y) = static_cast<float>(to);
        const BoardRules::DropResult r = rules.Drop(bar, pos);
        if (!Fits(placed, side)) __builtin_trap();
        // No moves follow a win, but the undo below still has to take the winning move back.
        if (r.won) break;
    }
    while (rules.Undo()) {
    }
    if (rules.MoveCount() != 0) __builtin_trap();
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i]->pos != start[i]) __builtin_trap();
    return 0;
}
