#include "levels/CompactSearch.h"

#include <algorithm>
#include <bit>

namespace levels {
namespace {

// Positions expanded together: their slides' table slots are prefetched before the first
// of them is looked up.
constexpr size_t BATCH = 16;
constexpr size_t SLIDE_ROOM = BATCH * CompactSearch::MAX_BARS * (CompactSearch::MAX_CELLS - 1);

uint64_t Cell(int side, bool horizontal, int line, int i) {
    return uint64_t{1} << (horizontal ? line * side + i : i * side + line);
}

}  // namespace

// Storage comes with the first search and grows with the largest one, so that a solver per
// thread costs nothing until it searches.
CompactSearch::CompactSearch() = default;

size_t CompactSearch::Bytes() const {
    return _table.Bytes() + _nodes.capacity() * sizeof(Node) + _slides.capacity() * sizeof(Slide);
}

void CompactSearch::Setup(const Board& board, const std::vector<Field>& fields) {
    _side = board.side;
    _n = static_cast<int>(board.bars.size());
    _red = board.red;
    _all = static_cast<uint32_t>((uint64_t{1} << _n) - 1);
    for (auto& byVertical : _crossing)
        for (auto& byLo : byVertical) byLo.fill(0);
    for (size_t b = 0; b < board.bars.size(); ++b) {
        const auto& bar = board.bars[b];
        _shift[b] = fields[b].shift;
        _fieldMask[b] = fields[b].mask;
        _length[b] = bar.length;
        _vertical[b] = bar.horizontal ? 0 : 1;
        _lineShift[b] = bar.line * _side;
        _above[b] = static_cast<uint32_t>(_all & ~((uint64_t{2} << b) - 1));
        _sameLine[b] = 0;
        for (size_t c = 0; c < board.bars.size(); ++c)
            if (board.bars[c].horizontal == bar.horizontal && board.bars[c].line == bar.line)
                _sameLine[b] |= uint32_t{1} << c;
        for (int o = 0; o + bar.length <= _side; ++o) {
            uint64_t rows = 0, columns = 0, ends = 0;
            for (int i = o; i < o + bar.length; ++i) {
                rows |= Cell(_side, bar.horizontal, bar.line, i);
                columns |= Cell(_side, !bar.horizontal, bar.line, i);
            }
            for (int i : {o - 1, o + bar.length})
                if (i >= 0 && i < _side) ends |= Cell(_side, bar.horizontal, bar.line, i);
            _cells[b][0][static_cast<size_t>(o)] = rows;
            _cells[b][1][static_cast<size_t>(o)] = columns;
            _ends[b][static_cast<size_t>(o)] = ends;
        }
        for (int lo = 0; lo <= bar.line; ++lo)
            for (int hi = bar.line + 1; hi <= _side; ++hi)
                _crossing[_vertical[b] ^ 1][static_cast<size_t>(lo)][static_cast<size_t>(hi)] |= uint32_t{1}
                                                                                                 << b;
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

// `known` with the bits of the bars in `check` worked out for the position.
uint32_t CompactSearch::Movable(uint64_t key, uint64_t rows, uint32_t known, uint32_t check) const {
    for (; check != 0; check &= check - 1) {
        const int b = std::countr_zero(check);
        const uint64_t ends = _ends[static_cast<size_t>(b)][static_cast<size_t>(Offset(key, b))];
        known |= static_cast<uint32_t>((ends & ~rows) != 0) << b;
    }
    return known;
}

// The slides of the bars in cur.next, bar by bar and each from the farthest down to the
// farthest up. Every such bar has at least one slide, and most have exactly one.
size_t CompactSearch::Slides(const Node& cur, uint32_t parent, Slide* out) const {
    size_t count = 0;
    for (uint32_t left = cur.next; left != 0; left &= left - 1) {
        const int b = std::countr_zero(left);
        const size_t i = static_cast<size_t>(b);
        const int o = Offset(cur.key, b);
        // The bar's line as bits, cell k at bit k; a sentinel bit keeps each count's
        // argument non-zero.
        const uint64_t line = cur.occupied[static_cast<size_t>(_vertical[i])] >> _lineShift[i];
        const uint64_t below = line & ((uint64_t{1} << o) - 1);
        const int down = o - (63 - std::countl_zero((below << 1) | 1));
        const int room = _side - o - _length[i];
        const int up = std::countr_zero((line >> (o + _length[i])) | (uint64_t{1} << room));
        const uint64_t unit = uint64_t{1} << _shift[i];
        const uint64_t lowest = cur.key - unit * static_cast<uint64_t>(down);
        Slide* s = out + count;
        s[0] = {lowest + (down == 0 ? unit : 0), parent, static_cast<uint32_t>(b)};
        for (int k = 1; k < down + up; ++k)
            s[k] = {lowest + unit * static_cast<uint64_t>(k + (k >= down ? 1 : 0)), parent,
                    static_cast<uint32_t>(b)};
        count += static_cast<size_t>(down + up);
    }
    return count;
}

void CompactSearch::Place(Node& node, const Node& from, const Slide& s) const {
    const size_t b = s.bar;
    const int was = Offset(from.key, static_cast<int>(b)), now = Offset(s.key, static_cast<int>(b));
    const auto& cells = _cells[b];
    node.key = s.key;
    node.occupied[0] =
        from.occupied[0] ^ cells[0][static_cast<size_t>(was)] ^ cells[0][static_cast<size_t>(now)];
    node.occupied[1] =
        from.occupied[1] ^ cells[1][static_cast<size_t>(was)] ^ cells[1][static_cast<size_t>(now)];
    // Only the bars on the slid bar's line and across the cells it swept can have gained
    // or lost a free end. Slides of lower-numbered bars away from those cells commute with
    // this one and are met in the other order, and the slid bar's own slides are one
    // slide from the position before: both are left out.
    const size_t lo = static_cast<size_t>(std::min(was, now));
    const size_t hi = static_cast<size_t>(std::max(was, now) + _length[b]);
    const uint32_t touched = _sameLine[b] | _crossing[static_cast<size_t>(_vertical[b])][lo][hi];
    node.movable = Movable(node.key, node.occupied[0], from.movable & ~touched, touched);
    const uint32_t under = (uint32_t{1} << b) - 1;
    node.next = node.movable & (_above[b] | (under & touched));
    node.parent = s.parent;
}

Solution CompactSearch::Solve(const Board& board, const std::vector<Field>& fields, bool withPath,
                              size_t maxStates) {
    Setup(board, fields);
    Node start{};
    for (size_t b = 0; b < board.bars.size(); ++b) {
        const size_t o = static_cast<size_t>(board.bars[b].offset);
        start.key |= static_cast<uint64_t>(o) << _shift[b];
        start.occupied[0] |= _cells[b][0][o];
        start.occupied[1] |= _cells[b][1][o];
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
    if (_slides.empty()) {
        _slides.resize(SLIDE_ROOM);
        _nodes.resize(size_t{1} << 12);
    }
    _table.Clear();
    _table.Insert(StateKey<1>{{start.key}}, 0);
    _nodes[0] = start;
    size_t count = 1, levelEnd = 1;
    int depth = 0;
    for (size_t i = 0; i < count;) {
        if (count >= maxStates) {
            result.complete = false;
            break;
        }
        const size_t end = std::min(count, i + BATCH);
        size_t total = 0;
        for (; i < end; ++i) total += Slides(_nodes[i], static_cast<uint32_t>(i), _slides.data() + total);
        for (size_t j = 0; j < total; ++j) _table.Prefetch(StateKey<1>{{_slides[j].key}}.Hash());
        if (_nodes.size() < count + total) _nodes.resize(std::max(count + total, _nodes.size() * 2));
        _table.MakeRoom(total);
        Node* nodes = _nodes.data();
        for (size_t j = 0; j < total; ++j) {
            const Slide& s = _slides[j];
            if (s.parent >= levelEnd) {
                ++depth;
                levelEnd = count;
            }
            const StateKey<1> key{{s.key}};
            if (!_table.InsertWithRoom<false>(key, key.Hash(), 0)) continue;
            Node& node = nodes[count++];
            Place(node, nodes[s.parent], s);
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
    const int toEdge = _side - _length[static_cast<size_t>(_red)] - Offset(key, _red);
    return {_red, std::max(1, toEdge)};  // at the edge already: one cell into the gate
}

std::vector<Move> CompactSearch::PathTo(size_t goal) const {
    std::vector<Move> path;
    for (size_t i = goal; i != 0; i = _nodes[i].parent) {
        const uint64_t to = _nodes[i].key, from = _nodes[_nodes[i].parent].key;
        int b = 0;
        while (Offset(to, b) == Offset(from, b)) ++b;
        path.push_back({b, Offset(to, b) - Offset(from, b)});
    }
    std::reverse(path.begin(), path.end());
    path.push_back(ExitMove(_nodes[goal].key));
    return path;
}

}  // namespace levels
