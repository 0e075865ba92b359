#include "levels/CompactSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace levels {
namespace {

// Positions expanded together: the table's slots for their slides are prefetched before
// the first of them is looked up, once the table has outgrown the nearer caches.
constexpr size_t BATCH = 64;
constexpr size_t PREFETCH_FROM = 2 * KeySet::FIRST_CAPACITY;  // slots
// Each bar writes twice its most slides (see Slides).
constexpr size_t SLIDE_ROOM =
    BATCH * CompactSearch::MAX_BARS * CompactSearch::MAX_CELLS + 2 * CompactSearch::MAX_CELLS;

// Two keys at once (the compiler's vectors, plain SSE2 on x86-64).
using Pair64 = uint64_t __attribute__((vector_size(16)));
Pair64 Pair(uint64_t v) {
    return Pair64{v, v};
}
Pair64 Load(const uint64_t* from) {
    Pair64 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}
void Store(uint64_t* to, Pair64 v) {
    std::memcpy(to, &v, sizeof v);
}

uint64_t Cell(int side, bool horizontal, int line, int i) {
    return uint64_t{1} << (horizontal ? line * side + i : i * side + line);
}

}  // namespace

// Storage comes with the first search and grows with the largest one, so that a solver per
// thread costs nothing until it searches.
CompactSearch::CompactSearch() = default;

size_t CompactSearch::Bytes() const {
    return _table.Bytes() + _nodes.capacity() * sizeof(Node) + _slideKeys.capacity() * sizeof(uint64_t) +
           (_parents.capacity() + _slideParents.capacity() + _fresh.capacity()) * sizeof(uint32_t);
}

void CompactSearch::Setup(const Board& board) {
    _side = board.side;
    if (_runsSide != _side) {
        _runsSide = _side;
        for (int length = 2; length <= 3; ++length)
            for (int line = 0; line < (1 << _side); ++line)
                for (int o = 0; o + length <= _side; ++o) {
                    int below = 0, above = 0;
                    while (o - below - 1 >= 0 && !(line >> (o - below - 1) & 1)) ++below;
                    while (o + length + above < _side && !(line >> (o + length + above) & 1)) ++above;
                    _runs[static_cast<size_t>((((length - 1) << MAX_CELLS) + line) * MAX_CELLS + o)] =
                        static_cast<uint8_t>(below | (below + above) << 4);
                }
    }
    _n = static_cast<int>(board.bars.size());
    _red = board.red;
    _all = static_cast<uint32_t>((uint64_t{1} << _n) - 1);
    for (size_t b = 0; b < board.bars.size(); ++b) {
        const auto& bar = board.bars[b];
        Bar& d = _bars[b];
        d = Bar{};
        d.length = bar.length;
        d.runs = ((bar.length - 1) << MAX_CELLS) * MAX_CELLS;
        d.room = _side - bar.length;
        d.vertical = bar.horizontal ? 0 : 1;
        d.lineShift = bar.line * _side;
        d.self = uint32_t{1} << b;
        for (size_t c = 0; c < board.bars.size(); ++c)
            if (c != b && board.bars[c].horizontal == bar.horizontal && board.bars[c].line == bar.line)
                d.others |= uint32_t{1} << c;
        for (size_t k = 0; k < MAX_CELLS; ++k) d.steps[k] = static_cast<uint64_t>(k) << (3 * b);
        for (int o = 0; o + bar.length <= _side; ++o) {
            uint64_t rows = 0, columns = 0, ends = 0;
            for (int i = o; i < o + bar.length; ++i) {
                rows |= Cell(_side, bar.horizontal, bar.line, i);
                columns |= Cell(_side, !bar.horizontal, bar.line, i);
            }
            for (int i : {o - 1, o + bar.length})
                if (i >= 0 && i < _side) ends |= Cell(_side, bar.horizontal, bar.line, i);
            d.cells[0][static_cast<size_t>(o)] = rows;
            d.cells[1][static_cast<size_t>(o)] = columns;
            d.ends[static_cast<size_t>(o)] = ends;
        }
    }
    for (size_t v = 0; v < 2; ++v) {
        auto& across = _across[v];
        std::array<uint32_t, MAX_CELLS> onLine{};
        for (size_t b = 0; b < board.bars.size(); ++b)
            if (_bars[b].vertical != static_cast<int>(v))
                onLine[static_cast<size_t>(board.bars[b].line)] |= uint32_t{1} << b;
        across[0] = 0;
        for (size_t m = 1; m < (size_t{1} << _side); ++m)
            across[m] = across[m & (m - 1)] | onLine[static_cast<size_t>(std::countr_zero(m))];
    }
    // After a slide of b: the bars numbered after it, and those before it on its line or
    // across the cells it swept. Slides of the other bars commute with it and are met in
    // the other order, and its own are one slide from the position before.
    for (size_t b = 0; b < board.bars.size(); ++b) {
        const Bar& d = _bars[b];
        const uint32_t above = static_cast<uint32_t>(_all & ~((uint64_t{2} << b) - 1));
        const uint32_t under = d.self - 1;
        for (int was = 0; was <= d.room; ++was)
            for (int now = 0; now <= d.room; ++now) {
                const int lo = std::min(was, now), hi = std::max(was, now) + d.length;
                const size_t v = static_cast<size_t>(d.vertical);
                const uint32_t touched = d.others | _across[v][(size_t{1} << hi) - (size_t{1} << lo)];
                const uint64_t changed =
                    (d.cells[v][static_cast<size_t>(was)] ^ d.cells[v][static_cast<size_t>(now)]) >>
                    d.lineShift;
                _slid[b][static_cast<size_t>(was)][static_cast<size_t>(now)] =
                    (above | (under & touched)) | changed << 32;
            }
    }
    const auto& red = board.bars[static_cast<size_t>(_red)];
    for (int o = 0; o < _side; ++o) {
        uint64_t m = 0;
        for (int x = o + red.length; x < _side; ++x) m |= Cell(_side, true, red.line, x);
        _rightOfRed[static_cast<size_t>(o)] = m;
    }
}

bool CompactSearch::IsGoal(const Node& node) const {
    return (node.occupied[0] & _rightOfRed[static_cast<size_t>(Offset(node.key, _red))]) == 0;
}

// `known` with the bits of the bars in `check` worked out for the position. The first three
// are worked out whether or not they are there (without a branch on how many there are,
// which varies from one position to the next): a missing one is the blank bar NONE, which
// has no free end.
uint32_t CompactSearch::Movable(uint64_t key, uint64_t rows, uint32_t known, uint32_t check) const {
    const auto freeEnd = [&](int b) {
        const uint64_t ends = _bars[static_cast<size_t>(b)].ends[static_cast<size_t>(Offset(key, b))];
        return static_cast<uint32_t>((ends & ~rows) != 0) << b;
    };
    for (int k = 0; k < 3; ++k, check &= check - 1) known |= freeEnd(std::countr_zero(check | NONE_BIT));
    for (; check != 0; check &= check - 1) known |= freeEnd(std::countr_zero(check));
    return known;
}

// The slides of the bars in cur.next, bar by bar and each from the farthest down to the
// farthest up. Every such bar has at least one slide, and most have exactly one. No branch
// per distance: the offsets below the bar's are written first, R of them whatever the bar
// has, then from the place of its own offset on the R above it; R is the most a bar can
// have, and the next bar overwrites what lies past this one's. As in Movable, the first two
// bars go without a branch on whether they are there (NONE has no slides).
template <int R>
size_t CompactSearch::Slides(const Node& cur, uint32_t parent, uint64_t* __restrict keys,
                             uint32_t* __restrict parents) const {
    const uint64_t key = cur.key;
    const uint64_t lineMask = (uint64_t{1} << _side) - 1;
    size_t count = 0;
    const auto slidesOf = [&](int b) {
        const Bar& d = _bars[static_cast<size_t>(b)];
        const int o = Offset(key, b);
        const uint64_t line = (cur.occupied[static_cast<size_t>(d.vertical)] >> d.lineShift) & lineMask;
        const int runs = _runs[static_cast<size_t>(d.runs) + line * MAX_CELLS + static_cast<size_t>(o)];
        const int down = runs & 15;
        const uint64_t lowest = key - d.steps[static_cast<size_t>(down)];
        uint64_t* to = keys + count;
        for (size_t k = 0; k < R; k += 2) Store(to + k, Pair(lowest) + Load(&d.steps[k]));
        to += down;
        for (size_t k = 0; k < R; k += 2) Store(to + k, Pair(key) + Load(&d.steps[k + 1]));
        uint32_t* from = parents + count;
        for (size_t k = 0; k < 2 * R; ++k) from[k] = parent;
        count += static_cast<size_t>(runs >> 4);
    };
    uint32_t left = cur.next;
    for (int k = 0; k < 2; ++k, left &= left - 1) slidesOf(std::countr_zero(left | NONE_BIT));
    for (; left != 0; left &= left - 1) slidesOf(std::countr_zero(left));
    return count;
}

void CompactSearch::Place(Node& node, const Node& from, uint64_t key) const {
    const int b = std::countr_zero(key ^ from.key) / 3;
    const Bar& d = _bars[static_cast<size_t>(b)];
    const size_t was = static_cast<size_t>(Offset(from.key, b)), now = static_cast<size_t>(Offset(key, b));
    node.key = key;
    node.occupied[0] = from.occupied[0] ^ d.cells[0][was] ^ d.cells[0][now];
    node.occupied[1] = from.occupied[1] ^ d.cells[1][was] ^ d.cells[1][now];
    // A bar gains or loses a free end only where the slide emptied or filled a cell next
    // to it: on the slid bar's line, or across it from a bar that reaches the next line
    // over (`beside`, the cells of the neighbouring lines taken there). The slid bar can
    // always slide back.
    const uint64_t slid = _slid[static_cast<size_t>(b)][was][now];
    const size_t v = static_cast<size_t>(d.vertical);
    const uint64_t own = node.occupied[v];
    const uint64_t beside =
        (((own >> d.lineShift) >> _side) | ((own << _side) >> d.lineShift)) & (slid >> 32);
    const uint32_t check = d.others | _across[v][beside];
    node.movable = Movable(key, node.occupied[0], (from.movable & ~check) | d.self, check);
    node.next = node.movable & static_cast<uint32_t>(slid);
}

Solution CompactSearch::Solve(const Board& board, bool withPath, size_t maxStates) {
    Setup(board);
    Node start{};
    for (size_t b = 0; b < board.bars.size(); ++b) {
        const size_t o = static_cast<size_t>(board.bars[b].offset);
        start.key |= static_cast<uint64_t>(o) << (3 * b);
        start.occupied[0] |= _bars[b].cells[0][o];
        start.occupied[1] |= _bars[b].cells[1][o];
    }
    start.movable = Movable(start.key, start.occupied[0], 0, _all);
    start.next = start.movable;
    Solution result;
    result.explored = 1;
    if (IsGoal(start)) {
        result.solvable = true;
        result.moves = 1;
        if (withPath) result.path.push_back(ExitMove(start.key));
        return result;
    }
    if (_slideKeys.empty()) {
        _slideKeys.resize(SLIDE_ROOM);
        _slideParents.resize(SLIDE_ROOM);
        _fresh.resize(SLIDE_ROOM);
        _nodes.resize(size_t{1} << 12);
        _parents.resize(_nodes.size());
    }
    _table.Clear(3 * _n);
    uint32_t first = 0;
    _table.MakeRoom(1);
    _table.InsertAll(&start.key, 1, &first);
    _nodes[0] = start;
    if (_side <= 6) return Search<4>(result, withPath, maxStates);
    return Search<MAX_CELLS - 2>(result, withPath, maxStates);
}

template <int R>
Solution CompactSearch::Search(Solution& result, bool withPath, size_t maxStates) {
    size_t count = 1, levelEnd = 1;
    int depth = 0;
    for (size_t i = 0; i < count;) {
        if (count >= maxStates) {
            result.complete = false;
            break;
        }
        const size_t end = std::min(count, i + BATCH);
        size_t total = 0;
        for (; i < end; ++i)
            total += Slides<R>(_nodes[i], static_cast<uint32_t>(i), _slideKeys.data() + total,
                               _slideParents.data() + total);
        if (_table.Capacity() >= PREFETCH_FROM)
            for (size_t j = 0; j < total; ++j) _table.Prefetch(_slideKeys[j]);
        if (_nodes.size() < count + total) {
            _nodes.resize(std::max(count + total, _nodes.size() * 2));
            _parents.resize(_nodes.size());
        }
        _table.MakeRoom(total);
        const size_t fresh = _table.InsertAll(_slideKeys.data(), total, _fresh.data());
        Node* nodes = _nodes.data();
        uint32_t* parents = _parents.data();
        for (size_t f = 0; f < fresh; ++f) {
            const uint32_t j = _fresh[f];
            const uint32_t parent = _slideParents[j];
            if (parent >= levelEnd) {
                ++depth;
                levelEnd = count;
            }
            Node& node = nodes[count++];
            Place(node, nodes[parent], _slideKeys[j]);
            parents[count - 1] = parent;
            if (!IsGoal(node)) continue;
            result.solvable = true;
            result.moves = depth + 2;
            result.explored = count;
            if (withPath) result.path = PathTo(count - 1);
            return result;
        }
    }
    result.explored = count;
    return result;
}

Move CompactSearch::ExitMove(uint64_t key) const {
    const int toEdge = _side - _bars[static_cast<size_t>(_red)].length - Offset(key, _red);
    return {_red, std::max(1, toEdge)};  // at the edge already: one cell into the gate
}

std::vector<Move> CompactSearch::PathTo(size_t goal) const {
    std::vector<Move> path;
    for (size_t i = goal; i != 0; i = _parents[i]) {
        const uint64_t to = _nodes[i].key, from = _nodes[_parents[i]].key;
        const int b = std::countr_zero(to ^ from) / 3;
        path.push_back({b, Offset(to, b) - Offset(from, b)});
    }
    std::reverse(path.begin(), path.end());
    path.push_back(ExitMove(_nodes[goal].key));
    return path;
}

}  // namespace levels
