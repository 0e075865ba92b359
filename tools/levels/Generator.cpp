/*
 * Makes new puzzles by random search. Each attempt starts from a random board, changes it step by
 * step while the solver measures how far its hardest position is from solved, then strips bars
 * that do not affect the answer. GenerateLevels spreads target move counts over the wanted range,
 * runs attempts in rounds on several threads and takes their results in attempt order on one
 * thread. Signatures of positions and of whole reachable sets keep out repeats and the levels to
 * avoid. What is left is sorted from easy to hard and given its final keys.
 */
#include "levels/Generator.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "levels/Board.h"
#include "levels/Parallel.h"
#include "levels/Rng.h"
#include "levels/Solver.h"

namespace levels {
namespace {

// `line` is the row of a horizontal bar or the column of a vertical one; `offset` is its lowest
// cell along that line. A horizontal bar with offset 2 and length 3 covers x 2, 3 and 4.
bool Covers(const Board::Bar& bar, int x, int y) {
    return bar.horizontal ? (y == bar.line && x >= bar.offset && x < bar.offset + bar.length)
                          : (x == bar.line && y >= bar.offset && y < bar.offset + bar.length);
}

// Whether `bar` can stand on the board, ignoring the bar at index `skip`. Other bars never
// lie across the gate row: one there could never leave the red bar's way.
bool Fits(const Board& board, const Board::Bar& bar, int skip = -1) {
    const auto& red = board.bars[static_cast<size_t>(board.red)];
    // The key test lets the red bar itself pass when Mutate slides it along its own row.
    if (bar.horizontal && bar.line == red.line && bar.key != red.key) return false;
    if (bar.offset < 0 || bar.offset + bar.length > board.side) return false;
    for (int i = 0; i < bar.length; ++i) {
        const int x = bar.horizontal ? bar.offset + i : bar.line;
        const int y = bar.horizontal ? bar.line : bar.offset + i;
        for (size_t b = 0; b < board.bars.size(); ++b)
            if (static_cast<int>(b) != skip && Covers(board.bars[b], x, y)) return false;
    }
    return true;
}

// Drawn without regard to other bars; callers test it with Fits. The offset range keeps it on the
// board: length 3 at side 6 starts at 3 at most. The "?" key is a placeholder that Keyed replaces.
Board::Bar RandomBar(Rng& rng, int side) {
    Board::Bar bar;
    bar.key = "?";
    bar.horizontal = rng.Chance(50);
    bar.length = rng.Chance(70) ? 2 : 3;
    bar.line = rng.Below(side);
    bar.offset = rng.Below(side - bar.length + 1);
    return bar;
}

// Gives up after 60 misses, since a crowded board may have no room at all. The board is unchanged
// when it returns false.
bool AddRandomBar(Rng& rng, Board& board) {
    for (int tries = 0; tries < 60; ++tries) {
        const Board::Bar bar = RandomBar(rng, board.side);
        if (Fits(board, bar)) {
            board.bars.push_back(bar);
            return true;
        }
    }
    return false;
}

struct BarRange {
    int lo, hi;
};

// Bounds on the number of bars, the red one included. Side 6 gives 8 to 14.
BarRange BarsFor(int side) {
    return {side + side / 3, 2 * side + side / 3};
}

Board RandomBoard(Rng& rng, int side) {
    Board board;
    board.side = side;
    // The red bar is put in first and stays at index 0; Mutate relies on this when it draws bars
    // to remove from index 1 up.
    board.red = 0;
    Board::Bar red;
    red.key = "0";
    red.horizontal = true;
    red.length = 2;
    red.line = GateRowFromBottom(side);
    // Keeps the red bar off the right edge at the start: at side 6 it begins at 0 to 3, and 4
    // would touch the edge.
    red.offset = rng.Below(side - 2);
    board.bars.push_back(red);
    const BarRange range = BarsFor(side);
    const int wanted = rng.Between(range.lo, range.hi);
    // Ends early when no bar fits any more, so a board can have fewer bars than wanted.
    while (static_cast<int>(board.bars.size()) < wanted && AddRandomBar(rng, board)) {
    }
    return board;
}

// Returns a changed copy, one of four kinds: add a bar, remove one, replace one, or slide one. A
// change that finds no room leaves the board as it was, or one bar short after a replacement, so
// the result may equal the input.
Board Mutate(Rng& rng, const Board& board) {
    Board next = board;
    const BarRange range = BarsFor(board.side);
    const int bars = static_cast<int>(next.bars.size());
    switch (rng.Below(4)) {
        case 0:
            if (bars <= range.hi) AddRandomBar(rng, next);
            break;
        case 1:
            // More than two bars are needed, so that one besides the red bar is always left.
            if (bars > 2) next = next.Without(static_cast<size_t>(rng.Between(1, bars - 1)));
            break;
        case 2:
            if (bars > 1) {
                next = next.Without(static_cast<size_t>(rng.Between(1, bars - 1)));
                AddRandomBar(rng, next);
            }
            break;
        default: {
            // Slide one bar (the red one too) to another place on its line.
            const int b = rng.Below(bars);
            Board::Bar moved = next.bars[static_cast<size_t>(b)];
            moved.offset = rng.Below(next.side - moved.length + 1);
            // The bar's old place is skipped in the test, or a short slide would collide with
            // itself.
            if (Fits(next, moved, b)) next.bars[static_cast<size_t>(b)] = moved;
            break;
        }
    }
    return next;
}

// 0 is an exact hit and misses are negative: 12 moves against a target of 15 scores -3. The -1000
// marks a board whose search did not finish or that has no usable distance.
int Score(const ClusterInfo& info, int target) {
    if (!info.complete || info.maxDistance < 0) return -1000;
    return -std::abs(info.maxDistance - target);
}

// The bars, and the size of the reachable set: the same for every position of that set.
// Under the top-bottom flip horizontal bars change rows; the smaller text is kept.
std::string SetSignature(const Board& board, size_t setSize) {
    // Offsets and keys are left out, because sliding changes offsets while row or column, length
    // and order on a line stay. Sorting makes the order of bars irrelevant.
    auto text = [&](bool flip) {
        std::vector<std::tuple<bool, int, int, bool>> bars;
        for (size_t i = 0; i < board.bars.size(); ++i) {
            const auto& b = board.bars[i];
            // Only horizontal bars change line under the flip: at side 6, row 1 becomes row 4. A
            // vertical bar keeps its column, and its changed offset is not part of the text.
            const int line = flip && b.horizontal ? board.side - 1 - b.line : b.line;
            bars.emplace_back(b.horizontal, line, b.length, static_cast<int>(i) == board.red);
        }
        std::sort(bars.begin(), bars.end());
        std::string s;
        for (const auto& [h, line, length, red] : bars) {
            s += std::to_string(h);
            s += std::to_string(line);
            s += std::to_string(length);
            if (red) s += 'r';
            s += ',';
        }
        return s;
    };
    // For a red bar of length 2 on row 3 at side 6 the two texts are "132r," and "122r,"; the
    // second is kept, whichever way up the board came.
    return std::to_string(board.side) + "/" + std::to_string(setSize) + "/" +
           std::min(text(false), text(true));
}

// Keys in reading order, top row first: "0" for the red bar, then A, B, ... a, b, ...
Level Keyed(const Board& board, int moves) {
    Level level = board.ToLevel(moves);
    std::sort(level.pieces.begin(), level.pieces.end(), [](const Level::Piece& a, const Level::Piece& b) {
        // y counts from the bottom, so y + h is a bar's top edge; negated, the highest bars sort
        // first, and ties go left to right.
        return std::tuple(-(a.y + a.h), a.x) < std::tuple(-(b.y + b.h), b.x);
    });
    static const std::string LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    size_t next = 0;
    for (auto& p : level.pieces)
        if (!p.IsRed())
            p.key = next < LETTERS.size() ? std::string(1, LETTERS[next++]) : std::to_string(next++);
    return level;
}

struct Found {
    Board board;
    int moves = 0;
    size_t setSize = 0;
};

// One attempt at a puzzle near a target: a hill climb over boards, then a clean-up. It holds
// references to the options and the solver, which must outlive it, and a solver must not be shared
// by attempts running at once.
class Search {
public:
    Search(const GenerateOptions& options, Solver& solver, uint64_t seed)
        : _o(options), _solver(solver), _rng(seed) {}

    std::optional<Found> Attempt(int target) {
        Board board = RandomBoard(_rng, _o.side);
        ClusterInfo info = _solver.Explore(board, _o.maxStates, 1);
        int score = Score(info, target);
        // A score is never above 0, so the loop stops at the first exact hit.
        for (int it = 0; it < ITERATIONS && score < 0; ++it) {
            Board next = Mutate(_rng, board);
            ClusterInfo nextInfo = _solver.Explore(next, _o.maxStates, 1);
            const int nextScore = Score(nextInfo, target);
            // Equal scores are accepted too, which lets the search wander between equally good
            // boards instead of sticking at one.
            if (nextScore >= score) {
                board = std::move(next);
                info = std::move(nextInfo);
                score = nextScore;
            }
        }
        if (score == -1000) return std::nullopt;
        // The puzzle starts from a farthest position of the set, so its optimum is the set's
        // greatest distance.
        return Finish(board.WithOffsets(info.farthest.front()), info.maxDistance, info.size);
    }

private:
    static constexpr int ITERATIONS = 160;

    // Drops bars that do not matter until at most the allowed number is left, moving on
    // to the farthest position whenever dropping a bar opened a longer puzzle.
    std::optional<Found> Finish(Board board, int moves, size_t setSize) {
        for (int round = 0; round < 64; ++round) {
            std::vector<size_t> spare;
            for (size_t b = 0; b < board.bars.size(); ++b) {
                if (static_cast<int>(b) == board.red) continue;
                // A bar is spare when the same position without it still takes exactly `moves`
                // moves. This is worked out afresh each round, as dropping one bar can make
                // another matter.
                const Solution s = _solver.Solve(board.Without(b), false, _o.maxStates);
                if (s.solvable && s.moves == moves) spare.push_back(b);
            }
            if (static_cast<int>(spare.size()) <= _o.spareBars) return Found{board, moves, setSize};
            board = board.Without(spare[static_cast<size_t>(_rng.Below(static_cast<int>(spare.size())))]);
            const ClusterInfo info = _solver.Explore(board, _o.maxStates, 1);
            // Without a finished search no distance can be relied on, and a shorter puzzle is not
            // wanted, so the attempt is given up.
            if (!info.complete || info.maxDistance < moves) return std::nullopt;
            board = board.WithOffsets(info.farthest.front());
            // Never falls from round to round, but may rise past the target; the caller checks the
            // range again.
            moves = info.maxDistance;
            setSize = info.size;
        }
        return std::nullopt;
    }

    const GenerateOptions& _o;
    Solver& _solver;
    Rng _rng;
};

// Each attempt draws from its own stream, so attempts can run in any order on any thread.
uint64_t AttemptSeed(uint64_t seed, int attempt) {
    Rng mix(seed);
    // The multiplier is odd, so with one seed no two attempt numbers give the same sum, even when
    // it wraps.
    return mix.Next() + static_cast<uint64_t>(attempt) * 0xD1B54A32D192ED03ULL;
}

// Attempts started together: twice the open slots, at most ROUND. It depends on the search's
// own state, never on the number of jobs, so the files do not either; few attempts are
// spent past the last open slot.
constexpr int ROUND = 32;

}  // namespace

std::vector<Level> GenerateLevels(const GenerateOptions& options, Solver& solver, std::ostream* progress) {
    const int count = std::max(0, options.count);
    const int span = options.maxMoves - options.minMoves + 1;
    if (count == 0 || span <= 0) return {};

    const int jobs = std::max(1, options.jobs);
    std::deque<Solver> more(static_cast<size_t>(jobs - 1));
    // Worker 0 uses the caller's solver, so only jobs - 1 more are made and a single job makes
    // none.
    auto solverOf = [&](int worker) -> Solver& {
        return worker == 0 ? solver : more[static_cast<size_t>(worker - 1)];
    };

    std::set<std::string> positions, sets;
    // Filled by the threads, one element each; the shared sets are touched only in the plain loop
    // that follows.
    std::vector<std::optional<std::string>> avoidedSets(options.avoid.size());
    ForEachIndex(options.avoid.size(), jobs, [&](size_t i, int worker) {
        const Level& level = options.avoid[i];
        if (!RuleViolations(level).empty()) return;
        const Board board = Board::FromLevel(level);
        const ClusterInfo info = solverOf(worker).Explore(board, options.maxStates, 0);
        // When the search hits the limit the set's size is unknown, so that level is avoided only
        // by its position and mirror image.
        if (info.complete) avoidedSets[i] = SetSignature(board, info.size);
    });
    for (size_t i = 0; i < options.avoid.size(); ++i) {
        const Level& level = options.avoid[i];
        if (!RuleViolations(level).empty()) continue;
        positions.insert(PositionSignature(level));
        positions.insert(PositionSignature(MirrorTopBottom(level)));
        if (avoidedSets[i]) sets.insert(*avoidedSets[i]);
    }

    std::vector<int> target(static_cast<size_t>(count));
    // Spreads the targets evenly from the minimum up: 10 to 14 moves with 10 levels gives 10, 10,
    // 11, 11 and so on to 14, 14.
    for (int i = 0; i < count; ++i) target[static_cast<size_t>(i)] = options.minMoves + i * span / count;
    std::vector<std::optional<Found>> slot(static_cast<size_t>(count));
    std::vector<Found> extra;
    int open = count;

    const int attempts = options.attempts > 0 ? options.attempts : 400 * count;
    size_t cursor = 0;
    for (int first = 0, round = 0; first < attempts && open > 0; first += round) {
        // Targets go round the open slots; the round's attempts run at once and are
        // taken in attempt order.
        round = std::min({ROUND, 2 * open, attempts - first});
        std::vector<int> wanted(static_cast<size_t>(round));
        for (int& w : wanted) {
            while (slot[cursor]) cursor = (cursor + 1) % slot.size();
            w = target[cursor];
            cursor = (cursor + 1) % slot.size();
        }
        std::vector<std::optional<Found>> results(static_cast<size_t>(round));
        ForEachIndex(results.size(), jobs, [&](size_t i, int worker) {
            Search search(options, solverOf(worker), AttemptSeed(options.seed, first + static_cast<int>(i)));
            results[i] = search.Attempt(wanted[i]);
        });

        for (size_t r = 0; r < results.size() && open > 0; ++r) {
            std::optional<Found>& found = results[r];
            // Finish may have moved the puzzle out of the wanted range, so it is tested here and
            // not just aimed for.
            if (!found || found->moves < options.minMoves || found->moves > options.maxMoves) continue;
            const Level level = found->board.ToLevel(found->moves);
            const std::string position = PositionSignature(level);
            const std::string set = SetSignature(found->board, found->setSize);
            if (positions.count(position) || sets.count(set)) continue;
            positions.insert(position);
            // Storing both ways up means one lookup finds a flipped repeat. The set signature is
            // already the same for both.
            positions.insert(PositionSignature(MirrorTopBottom(level)));
            sets.insert(set);

            if (progress)
                *progress << "found " << found->moves << " moves, " << found->board.bars.size()
                          << " bars, set of " << found->setSize << " (wanted " << wanted[r]
                          << "): " << LevelText(Keyed(found->board, found->moves));
            // slot.size() stands for "no open slot wants exactly this many moves"; such a level is
            // kept in `extra` as a substitute.
            size_t index = slot.size();
            for (size_t i = 0; i < slot.size(); ++i)
                if (!slot[i] && target[i] == found->moves) {
                    index = i;
                    break;
                }
            if (index < slot.size()) {
                slot[index] = std::move(*found);
                --open;
            } else {
                extra.push_back(std::move(*found));
            }
        }
    }

    // Slots the search did not hit exactly take the nearest levels left over.
    for (size_t i = 0; i < slot.size(); ++i) {
        if (slot[i] || extra.empty()) continue;
        // Slots choose in order of rising target, and on a tie the level found first wins. Each
        // leftover is used once, so slots stay empty when there are too few.
        auto best = std::min_element(extra.begin(), extra.end(), [&](const Found& l, const Found& r) {
            return std::abs(l.moves - target[i]) < std::abs(r.moves - target[i]);
        });
        slot[i] = std::move(*best);
        extra.erase(best);
    }

    std::vector<Found> chosen;
    for (auto& s : slot)
        if (s) chosen.push_back(std::move(*s));
    // Easy to hard, with the smaller reachable set first among equals. Callers number files in
    // this order, so moves never fall as the number rises.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Found& l, const Found& r) {
        return std::tuple(l.moves, l.setSize) < std::tuple(r.moves, r.setSize);
    });
    std::vector<Level> levels;
    for (const Found& f : chosen) levels.push_back(Keyed(f.board, f.moves));
    return levels;
}

}  // namespace levels
