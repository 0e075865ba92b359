#include "levels/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include "levels/CompactSearch.h"
#include "levels/StateTable.h"

namespace levels {
namespace {

constexpr int MAX_BARS = MAX_SIDE * MAX_SIDE / 2;
constexpr size_t MAX_SLIDES = static_cast<size_t>(MAX_BARS) * (MAX_SIDE - 1);
constexpr uint8_t NO_BAR = 0xFF;

// One stored position with its occupied cells, row-major and column-major, so that
// expanding it needs no pass over the bars' cells.
template <class Mask, int W>
struct Node {
    StateKey<W> key;
    Mask rows;
    Mask columns;
    uint64_t movable;  // the bars with a free cell at either end, as bits
    uint32_t parent;
    uint8_t moved;      // the bar whose slide reached it
    uint8_t movedFrom;  // and that bar's offset before the slide
};

// A slide out of a stored position: the position it reaches and that position's hash.
template <int W>
struct Slide {
    StateKey<W> key;
    uint64_t hash;
    uint32_t parent;  // index of the position slid from
    uint8_t bar;
    int8_t from;
    int8_t delta;
};

// Positions expanded together: their slides are hashed and their table slots prefetched
// before the first of them is looked up, so the lookups do not wait on memory one by one.
constexpr size_t BATCH = 16;

template <class Mask, int W>
struct Workspace {
    StateTable<W> table;
    std::vector<Node<Mask, W>> nodes;
    std::vector<int16_t> distance;
    std::vector<uint32_t> queue;
    std::vector<uint8_t> queueMoved;
    std::vector<uint8_t> queueFrom;
    std::vector<Slide<W>> slides;

    size_t Bytes() const {
        return table.Bytes() + nodes.capacity() * sizeof(Node<Mask, W>) +
               slides.capacity() * sizeof(Slide<W>) + distance.capacity() * sizeof(int16_t) +
               queue.capacity() * sizeof(uint32_t) + queueMoved.capacity() + queueFrom.capacity();
    }
};

template <class Mask, int W>
class Engine {
public:
    using Key = StateKey<W>;
    using NodeT = Node<Mask, W>;

    Engine(const Board& board, const std::vector<Field>& fields, Workspace<Mask, W>& ws)
        : _side(board.side), _n(static_cast<int>(board.bars.size())), _red(board.red), _ws(ws) {
        for (int b = 0; b < _n; ++b) {
            const auto& bar = board.bars[static_cast<size_t>(b)];
            BarData& d = _bars[static_cast<size_t>(b)];
            d.word = static_cast<size_t>(fields[static_cast<size_t>(b)].word);
            d.shift = fields[static_cast<size_t>(b)].shift;
            d.mask = fields[static_cast<size_t>(b)].mask;
            d.length = bar.length;
            d.vertical = !bar.horizontal;
            d.lineShift = bar.line * _side;
            for (int i = 0; i < _side; ++i) {
                const int x = bar.horizontal ? i : bar.line;
                const int y = bar.horizontal ? bar.line : i;
                d.prefix[static_cast<size_t>(i + 1)] =
                    d.prefix[static_cast<size_t>(i)] | CellBit<Mask>(y * _side + x);
            }
            d.line = d.prefix[static_cast<size_t>(_side)];
            for (int o = 0; o + bar.length <= _side; ++o) {
                Mask m{}, t{};
                for (int i = o; i < o + bar.length; ++i) {
                    const int x = bar.horizontal ? i : bar.line;
                    const int y = bar.horizontal ? bar.line : i;
                    m |= CellBit<Mask>(y * _side + x);
                    t |= CellBit<Mask>(x * _side + y);
                }
                d.rows[static_cast<size_t>(o)] = m;
                d.columns[static_cast<size_t>(o)] = t;
            }
        }
        for (int b = 0; b < _n; ++b) {
            const auto& bar = board.bars[static_cast<size_t>(b)];
            BarData& d = _bars[static_cast<size_t>(b)];
            for (int o = 0; o + bar.length <= _side; ++o) {
                Mask m{};
                for (int i : {o - 1, o + bar.length}) {
                    if (i < 0 || i >= _side) continue;
                    m |= CellBit<Mask>(bar.horizontal ? bar.line * _side + i : i * _side + bar.line);
                }
                d.ends[static_cast<size_t>(o)] = m;
            }
            _allBars |= uint64_t{1} << b;
            for (int c = 0; c < _n; ++c) {
                const auto& other = board.bars[static_cast<size_t>(c)];
                if (other.horizontal == bar.horizontal && other.line == bar.line)
                    d.sameLine |= uint64_t{1} << c;
            }
            for (size_t lo = 0; lo <= static_cast<size_t>(_side); ++lo)
                for (size_t hi = lo + 1; hi <= static_cast<size_t>(_side); ++hi)
                    if (static_cast<size_t>(bar.line) >= lo && static_cast<size_t>(bar.line) < hi)
                        _crossing[bar.horizontal ? 1 : 0][lo][hi] |= uint64_t{1} << b;
        }
        const auto& red = board.bars[static_cast<size_t>(_red)];
        for (int o = 0; o < _side; ++o) {
            Mask m{};
            for (int x = o + red.length; x < _side; ++x) m |= CellBit<Mask>(red.line * _side + x);
            _rightOfRed[static_cast<size_t>(o)] = m;
        }
        _start.key.w.fill(0);
        _start.rows = Mask{};
        _start.columns = Mask{};
        for (int b = 0; b < _n; ++b) {
            const BarData& d = _bars[static_cast<size_t>(b)];
            const int o = board.bars[static_cast<size_t>(b)].offset;
            _start.key.w[d.word] |= static_cast<uint64_t>(o) << d.shift;
            _start.rows |= d.rows[static_cast<size_t>(o)];
            _start.columns |= d.columns[static_cast<size_t>(o)];
        }
        _start.movable = Movable(_start, _allBars);
        _start.parent = 0;
        _start.moved = NO_BAR;
        _start.movedFrom = 0;
    }

    Solution Solve(bool withPath, size_t maxStates) {
        Solution result;
        result.explored = 1;
        if (IsGoal(_start.rows, Offset(_start.key, _red))) {
            result.solvable = true;
            result.moves = 1;
            if (withPath) result.path.push_back(ExitMove(_start.key));
            return result;
        }
        size_t count = Begin();
        size_t levelEnd = 1;
        int depth = 0;
        for (size_t i = 0; i < count;) {
            if (count >= maxStates) {
                result.complete = false;
                break;
            }
            const size_t end = std::min(count, i + BATCH);
            const size_t total = Batch(i, end);
            i = end;
            Room(count + total);
            NodeT* nodes = _ws.nodes.data();
            const Next* next = _ws.slides.data();
            for (size_t j = 0; j < total; ++j) {
                const Next& s = next[j];
                if (s.parent >= levelEnd) {
                    ++depth;
                    levelEnd = count;
                }
                if (!_ws.table.template Insert<false>(s.key, s.hash, 0)) continue;
                NodeT& node = nodes[count++];
                Place(node, nodes[s.parent], s);
                const int redOffset = s.bar == _red ? s.from + s.delta : Offset(s.key, _red);
                if (!IsGoal(node.rows, redOffset)) continue;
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

    ClusterInfo Explore(size_t maxStates, size_t keepFarthest) {
        ClusterInfo info;
        size_t count = Begin();
        for (size_t i = 0; i < count;) {
            if (count >= maxStates) {
                info.complete = false;
                break;
            }
            const size_t end = std::min(count, i + BATCH);
            const size_t total = Batch(i, end);
            i = end;
            Room(count + total);
            NodeT* nodes = _ws.nodes.data();
            const Next* next = _ws.slides.data();
            for (size_t j = 0; j < total; ++j) {
                const Next& s = next[j];
                if (_ws.table.Insert(s.key, s.hash, static_cast<uint32_t>(count)))
                    Place(nodes[count++], nodes[s.parent], s);
            }
        }
        info.size = count;
        if (!info.complete) return info;

        // Optimum of every position: a search outwards from the positions with a free way.
        // Each queued position is expanded as if reached by the slide that queued it, so
        // the same slides are left out as going forwards.
        auto& distance = _ws.distance;
        auto& queue = _ws.queue;
        auto& moved = _ws.queueMoved;
        auto& movedFrom = _ws.queueFrom;
        distance.assign(count, -1);
        queue.clear();
        moved.clear();
        movedFrom.clear();
        for (size_t i = 0; i < count; ++i) {
            const NodeT& node = _ws.nodes[i];
            if (IsGoal(node.rows, Offset(node.key, _red))) {
                distance[i] = 1;
                queue.push_back(static_cast<uint32_t>(i));
                moved.push_back(NO_BAR);
                movedFrom.push_back(0);
            }
        }
        SlideRoom();
        for (size_t q = 0; q < queue.size();) {
            const size_t end = std::min(queue.size(), q + BATCH);
            size_t total = 0;
            for (; q < end; ++q) {
                NodeT cur = _ws.nodes[queue[q]];
                cur.moved = moved[q];
                cur.movedFrom = movedFrom[q];
                total += Slides(cur, queue[q], _ws.slides.data() + total);
            }
            const Next* next = _ws.slides.data();
            for (size_t j = 0; j < total; ++j) {
                const uint32_t k = _ws.table.Find(next[j].key, next[j].hash);
                if (distance[k] < 0) {
                    distance[k] = static_cast<int16_t>(distance[next[j].parent] + 1);
                    queue.push_back(k);
                    moved.push_back(next[j].bar);
                    movedFrom.push_back(static_cast<uint8_t>(next[j].from));
                }
            }
        }
        info.startDistance = distance[0];
        for (int16_t d : distance) info.maxDistance = std::max<int>(info.maxDistance, d);
        for (size_t i = 0; i < count && info.farthest.size() < keepFarthest; ++i)
            if (info.maxDistance >= 0 && distance[i] == info.maxDistance)
                info.farthest.push_back(Offsets(_ws.nodes[i].key));
        return info;
    }

private:
    struct BarData {
        size_t word = 0;
        int shift = 0;
        uint64_t mask = 0;
        int length = 2;
        bool vertical = false;
        int lineShift = 0;  // first bit of the bar's line in `rows` or `columns`
        std::array<Mask, MAX_SIDE> rows{};
        std::array<Mask, MAX_SIDE> columns{};
        Mask line{};                              // every cell of the bar's line, row-major
        std::array<Mask, MAX_SIDE + 1> prefix{};  // the first i cells of the line, row-major
        std::array<Mask, MAX_SIDE> ends{};        // the cells just before and after the bar
        uint64_t sameLine = 0;                    // the bars on this line, as bits
    };

    using Next = Slide<W>;

    int Offset(const Key& k, int b) const {
        const BarData& d = _bars[static_cast<size_t>(b)];
        return static_cast<int>((k.w[d.word] >> d.shift) & d.mask);
    }

    std::vector<int> Offsets(const Key& k) const {
        std::vector<int> out(static_cast<size_t>(_n));
        for (int b = 0; b < _n; ++b) out[static_cast<size_t>(b)] = Offset(k, b);
        return out;
    }

    bool IsGoal(const Mask& rows, int redOffset) const {
        return None(rows & _rightOfRed[static_cast<size_t>(redOffset)]);
    }

    size_t Begin() {
        _ws.table.Clear();
        Room(1);
        _ws.nodes[0] = _start;
        _ws.table.Insert(_start.key, 0);
        return 1;
    }

    void SlideRoom() {
        if (_ws.slides.size() < BATCH * MAX_SLIDES) _ws.slides.resize(BATCH * MAX_SLIDES);
    }

    // The slides of the stored positions [begin, end), in order.
    size_t Batch(size_t begin, size_t end) {
        SlideRoom();
        size_t total = 0;
        for (size_t p = begin; p < end; ++p)
            total += Slides(_ws.nodes[p], static_cast<uint32_t>(p), _ws.slides.data() + total);
        return total;
    }

    void Room(size_t needed) {
        if (_ws.nodes.size() < needed) _ws.nodes.resize(std::max(needed, _ws.nodes.size() * 2 + 1024));
    }

    void Place(NodeT& node, const NodeT& from, const Next& s) const {
        const BarData& d = _bars[s.bar];
        const size_t a = static_cast<size_t>(s.from), b = static_cast<size_t>(s.from + s.delta);
        node.key = s.key;
        node.rows = from.rows ^ d.rows[a] ^ d.rows[b];
        node.columns = from.columns ^ d.columns[a] ^ d.columns[b];
        const uint64_t touched = Touched(d, s.from, s.from + s.delta);
        node.movable = Movable(node, from.movable & ~touched, touched);
        node.parent = s.parent;
        node.moved = s.bar;
        node.movedFrom = static_cast<uint8_t>(s.from);
    }

    // The bars on the line of `d` and across the cells it swept going from offset a to b:
    // the only ones whose free ends a slide of `d` can change.
    uint64_t Touched(const BarData& d, int a, int b) const {
        const size_t lo = static_cast<size_t>(std::min(a, b)),
                     hi = static_cast<size_t>(std::max(a, b) + d.length);
        return d.sameLine | _crossing[d.vertical ? 1 : 0][lo][hi];
    }

    // `known` with the bits of the bars in `check` worked out for `node`.
    uint64_t Movable(const NodeT& node, uint64_t known, uint64_t check) const {
        for (; check != 0; check &= check - 1) {
            const int b = std::countr_zero(check);
            const BarData& d = _bars[static_cast<size_t>(b)];
            const size_t o = static_cast<size_t>((node.key.w[d.word] >> d.shift) & d.mask);
            const Mask& ends = d.ends[o];
            known |= static_cast<uint64_t>(!None((node.rows & ends) ^ ends)) << b;
        }
        return known;
    }
    uint64_t Movable(const NodeT& node, uint64_t check) const { return Movable(node, 0, check); }

    // Every slide of every bar by every distance into `out`, with the hashes of the new
    // positions, whose slots are prefetched. Two kinds of slides are left out, as every
    // position they reach is reached by another position of the same search level:
    // - slides of the bar moved last: the previous position is one slide from them;
    // - slides of a lower-numbered bar whose line misses every cell the last slide swept:
    //   the two slides commute, and the other order is generated. (Following the other
    //   order, a skip can only defer to a higher-numbered bar, so some position does.)
    size_t Slides(const NodeT& cur, uint32_t parent, Next* out) {
        uint64_t allowed = _allBars;
        if (cur.moved != NO_BAR) {
            const BarData& m = _bars[cur.moved];
            const int now = static_cast<int>((cur.key.w[m.word] >> m.shift) & m.mask);
            const uint64_t under = (uint64_t{1} << cur.moved) - 1;
            allowed = (_allBars & ~under & ~(under + 1)) | (under & Touched(m, cur.movedFrom, now));
        }
        size_t count = 0;
        for (uint64_t left = cur.movable & allowed; left != 0; left &= left - 1) {
            const int b = std::countr_zero(left);
            const BarData& d = _bars[static_cast<size_t>(b)];
            const int o = static_cast<int>((cur.key.w[d.word] >> d.shift) & d.mask);
            // The bar's line as bits, cell i at bit i: free runs below and above the bar.
            // A sentinel bit keeps each count's argument non-zero, so no branch is needed.
            const uint64_t line = Bits(d.vertical ? cur.columns : cur.rows, d.lineShift, _side);
            const uint64_t below = line & ((uint64_t{1} << o) - 1);
            const int down = o - (63 - __builtin_clzll((below << 1) | 1));
            const int room = _side - o - d.length;
            const int up = __builtin_ctzll((line >> (o + d.length)) | (uint64_t{1} << room));
            const uint64_t unit = uint64_t{1} << d.shift;
            for (int delta = -down; delta <= up; ++delta) {
                if (delta == 0) continue;
                Next& s = out[count++];
                s.key = cur.key;
                s.key.w[d.word] += unit * static_cast<uint64_t>(static_cast<int64_t>(delta));
                s.parent = parent;
                s.bar = static_cast<uint8_t>(b);
                s.from = static_cast<int8_t>(o);
                s.delta = static_cast<int8_t>(delta);
            }
        }
        for (size_t j = 0; j < count; ++j) {
            out[j].hash = out[j].key.Hash();
            _ws.table.Prefetch(out[j].hash);
        }
        return count;
    }

    Move ExitMove(const Key& k) const {
        const int toEdge = _side - _bars[static_cast<size_t>(_red)].length - Offset(k, _red);
        return {_red, std::max(1, toEdge)};  // at the edge already: one cell into the gate
    }

    std::vector<Move> PathTo(size_t goal) const {
        std::vector<Move> path;
        for (size_t i = goal; i != 0; i = _ws.nodes[i].parent) {
            const Key& to = _ws.nodes[i].key;
            const Key& from = _ws.nodes[_ws.nodes[i].parent].key;
            const int b = _ws.nodes[i].moved;
            path.push_back({b, Offset(to, b) - Offset(from, b)});
        }
        std::reverse(path.begin(), path.end());
        path.push_back(ExitMove(_ws.nodes[goal].key));
        return path;
    }

    int _side, _n, _red;
    Workspace<Mask, W>& _ws;
    std::array<BarData, MAX_BARS> _bars{};
    std::array<Mask, MAX_SIDE> _rightOfRed{};
    uint64_t _allBars = 0;
    // [moved bar vertical][lo][hi]: the bars across the lines lo..hi-1, as bits.
    std::array<std::array<std::array<uint64_t, MAX_SIDE + 1>, MAX_SIDE + 1>, 2> _crossing{};
    NodeT _start{};
};

}  // namespace

struct Solver::Impl {
    CompactSearch compact;
    Workspace<uint64_t, 1> small1;
    Workspace<uint64_t, 2> small2;
    Workspace<uint64_t, 4> small4;
    Workspace<Bits128, 1> large1;
    Workspace<Bits128, 2> large2;
    Workspace<Bits128, 4> large4;
    std::vector<Field> fields;

    // The number of key words `board` needs; throws unless the solver can take it.
    int Layout(const Board& board) {
        if (board.side < MIN_SIDE || board.side > MAX_SIDE || board.red < 0 ||
            board.bars.size() > static_cast<size_t>(MAX_BARS) ||
            !board.bars[static_cast<size_t>(board.red)].horizontal)
            throw std::invalid_argument("board breaks the rules the solver needs");
        return LayoutFields(board, fields);
    }

    template <class Run>
    auto Dispatch(const Board& board, int words, Run&& run) {
        if (board.side <= 8) {
            if (words == 1) return run(Engine<uint64_t, 1>(board, fields, small1));
            if (words == 2) return run(Engine<uint64_t, 2>(board, fields, small2));
            return run(Engine<uint64_t, 4>(board, fields, small4));
        }
        if (words == 1) return run(Engine<Bits128, 1>(board, fields, large1));
        if (words == 2) return run(Engine<Bits128, 2>(board, fields, large2));
        return run(Engine<Bits128, 4>(board, fields, large4));
    }

    size_t Bytes() const {
        return compact.Bytes() + small1.Bytes() + small2.Bytes() + small4.Bytes() + large1.Bytes() +
               large2.Bytes() + large4.Bytes();
    }
};

Solver::Solver() : _impl(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

Solution Solver::Solve(const Board& board, bool withPath, size_t maxStates) {
    const int words = _impl->Layout(board);
    if (CompactSearch::Fits(board)) return _impl->compact.Solve(board, withPath, maxStates);
    return _impl->Dispatch(board, words, [&](auto&& engine) { return engine.Solve(withPath, maxStates); });
}

ClusterInfo Solver::Explore(const Board& board, size_t maxStates, size_t keepFarthest) {
    return _impl->Dispatch(board, _impl->Layout(board),
                           [&](auto&& engine) { return engine.Explore(maxStates, keepFarthest); });
}

size_t Solver::ReservedBytes() const {
    return _impl->Bytes();
}

}  // namespace levels
