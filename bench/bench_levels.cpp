// The level tool's solver against an outside set of 6x6 puzzles with known optima, and on
// the shipped levels of each board size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/Board.h"
#include "levels/BoardList.h"
#include "levels/Level.h"
#include "levels/Solver.h"

namespace {

// A puzzle and its optimum; a row of the outside set also gives its reachable set's size.
struct Row {
    int moves = 0;
    size_t setSize = 0;
    levels::Board board;
};

// One row: "MOVES BOARD SETSIZE", read as the level tool reads board lists.
bool ReadRow(const std::string& line, Row& row) {
    levels::BoardLine board;
    std::string error, moves, cells;
    if (!levels::ParseBoardLine(line, board, error) || !levels::RuleViolations(board.level).empty())
        return false;
    std::istringstream in(line);
    if (!(in >> moves >> cells >> row.setSize)) return false;
    row.moves = board.claimed;
    row.board = levels::Board::FromLevel(board.level);
    return true;
}

// Reads the set on the first call and shares it between the benchmarks. A null result means the
// state has already been marked as skipped, so the caller just returns.
const std::vector<Row>* Rows(benchmark::State& state) {
    static std::vector<Row> rows;
    static bool loaded = false;
    static std::string problem;
    if (!loaded) {
        // Set before the reading starts, so a failed load is not tried again: later calls find the
        // stored problem and skip with the same message.
        loaded = true;
        // The environment wins, so a worktree outside the usual layout still finds the set.
        const char* env = std::getenv("BARS_SHARED_DATA");
        // The quoted name above is the environment variable; the bare one here is a macro that
        // must expand to a string literal. An empty variable counts as unset.
        const std::string file = std::string(env && *env ? env : BARS_SHARED_DATA) + "/puzzles-6x6.txt";
        std::ifstream in(file);
        if (!in) problem = "skipped: " + file + " is not there";
        std::string line;
        while (in && std::getline(in, line)) {
            if (line.empty()) continue;
            Row row;
            if (!ReadRow(line, row)) {
                // One bad row rejects the whole set. Rows read before it stay in the vector, but
                // the stored problem keeps them from being handed out.
                problem = "unreadable row: " + line;
                break;
            }
            rows.push_back(std::move(row));
        }
    }
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return nullptr;
    }
    return &rows;
}

void ReportMemory(benchmark::State& state, const levels::Solver& solver) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence one division by 1024 where the byte count below
    // needs two. It is the peak of the whole process, so it includes benchmarks that ran earlier.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["tables_MB"] = static_cast<double>(solver.ReservedBytes()) / (1024.0 * 1024.0);
}

// Wall time per stored position over all iterations so far.
void ReportPerPosition(benchmark::State& state, std::chrono::steady_clock::time_point begin,
                       size_t positions) {
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["ns_per_position"] =
        ns / (static_cast<double>(state.iterations()) * static_cast<double>(positions));
}

// Solves every puzzle in turn each iteration, one thread; reports the positions explored,
// the time per position and the memory, and gives the number of optima that differ from
// the puzzles' own.
size_t SolveEach(benchmark::State& state, const std::vector<Row>& puzzles) {
    levels::Solver solver;
    size_t mismatches = 0, explored = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mismatches = 0;
        explored = 0;
        for (const Row& row : puzzles) {
            const levels::Solution s = solver.Solve(row.board);
            if (!s.solvable || s.moves != row.moves) ++mismatches;
            explored += s.explored;
        }
    }
    state.counters["mismatches"] = static_cast<double>(mismatches);
    state.counters["positions"] = static_cast<double>(explored);
    ReportPerPosition(state, begin, explored);
    ReportMemory(state, solver);
    return mismatches;
}

// Every puzzle of the set, one thread; each optimum must equal the set's.
void BM_SolveWholeSet(benchmark::State& state) {
    const auto* rows = Rows(state);
    if (!rows) return;
    state.counters["puzzles"] = static_cast<double>(rows->size());
    if (SolveEach(state, *rows)) state.SkipWithError("some optima differ from the set's");
}
BENCHMARK(BM_SolveWholeSet)->Unit(benchmark::kMillisecond);

// The hardest puzzle of the set (51 moves), with its move list.
void BM_SolveHardest(benchmark::State& state) {
    const auto* rows = Rows(state);
    if (!rows) return;
    const Row* hardest = &rows->front();
    for (const Row& row : *rows)
        if (row.moves > hardest->moves) hardest = &row;
    levels::Solver solver;
    levels::Solution s;
    for (auto _ : state) {
        s = solver.Solve(hardest->board, true);
        benchmark::DoNotOptimize(s);
    }
    state.counters["moves"] = s.moves;
    state.counters["positions"] = static_cast<double>(s.explored);
    ReportMemory(state, solver);
    // The path is checked by length alone: a 51-move optimum must come with 51 steps.
    if (s.moves != hardest->moves || static_cast<int>(s.path.size()) != s.moves)
        state.SkipWithError("hardest puzzle solved wrongly");
}
BENCHMARK(BM_SolveHardest)->Unit(benchmark::kMillisecond);

// Whole reachable sets, as the generator explores them; each size must equal the set's.
void BM_ExploreWholeSet(benchmark::State& state) {
    const auto* rows = Rows(state);
    if (!rows) return;
    levels::Solver solver;
    size_t mismatches = 0, positions = 0;
    for (auto _ : state) {
        mismatches = 0;
        positions = 0;
        for (const Row& row : *rows) {
            const levels::ClusterInfo info = solver.Explore(row.board, size_t{1} << 22, 0);
            // The set size and the start's distance must match exactly. The greatest distance
            // needs only to reach row.moves, since the start is itself one of the positions and
            // others may lie farther away.
            if (info.size != row.setSize || info.startDistance != row.moves || info.maxDistance < row.moves)
                ++mismatches;
            positions += info.size;
        }
    }
    state.counters["mismatches"] = static_cast<double>(mismatches);
    state.counters["positions"] = static_cast<double>(positions);
    ReportMemory(state, solver);
    if (mismatches) state.SkipWithError("some reachable sets differ from the set's");
}
BENCHMARK(BM_ExploreWholeSet)->Unit(benchmark::kMillisecond);

// Every shipped level of one board side, one thread; each optimum must equal its "move".
void BM_SolveShipped(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<Row> boards;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BARS_RESOURCE_DIR "/Levels")) {
        levels::Level level;
        std::string error;
        if (entry.path().extension() != ".json" || !levels::ReadLevelFile(entry.path(), level, error) ||
            level.side != side || !levels::RuleViolations(level).empty())
            continue;
        boards.push_back({level.move, 0, levels::Board::FromLevel(level)});
    }
    if (boards.empty()) {
        state.SkipWithError("no shipped level of this side");
        return;
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    if (SolveEach(state, boards)) state.SkipWithError("some optima differ from the levels' own");
}
BENCHMARK(BM_SolveShipped)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
