/*
 * Collects level files and checks them in stages. CheckLevels first reads the files one after
 * another, applies the board rules and looks for repeated positions; the boards that pass are then
 * solved in parallel and their stated move counts compared with the optimum. An optional last
 * stage compares neighbouring levels of a folder. Results are kept by file index until the end, so
 * the report follows the order of the input and not that of the jobs.
 */
#include "levels/Checker.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "levels/Board.h"
#include "levels/Level.h"
#include "levels/Parallel.h"
#include "levels/Solver.h"

namespace levels {

std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    // With an error code, a missing or unreadable folder ends the walk without an exception; files
    // found up to then are still returned.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // CheckLevels names the first file with a position as the original, so a fixed order keeps its
    // messages stable.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// N of "level_N.json", 0 for other names.
long LevelNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind("level_", 0) != 0 || file.extension() != ".json") return 0;
    // Cuts the 6 characters of "level_" and the 5 of ".json": "level_12.json" has 13, which leaves
    // 2 for "12".
    const std::string digits = name.substr(6, name.size() - 6 - 5);
    // Six digits at most keep stol within the range of long.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stol(digits);
}

// Each package folder's playable levels by number: a level below the one before it is a fault.
void FallingLevels(const std::vector<std::filesystem::path>& files,
                   const std::vector<std::optional<Board>>& boards, const std::vector<int>& moves,
                   std::vector<std::vector<Violation>>& found) {
    std::map<std::filesystem::path, std::vector<std::pair<long, size_t>>> packages;
    for (size_t f = 0; f < files.size(); ++f)
        if (const long n = LevelNumber(files[f]); n > 0 && boards[f])
            packages[files[f].parent_path()].push_back({n, f});
    for (auto& [folder, levels] : packages) {
        // Orders by number, where sorting by path would put level_10 before level_9. Neighbours in
        // this list may have gaps between their numbers, as files without a board are left out.
        // Equal move counts pass.
        std::sort(levels.begin(), levels.end());
        for (size_t i = 1; i < levels.size(); ++i) {
            const size_t before = levels[i - 1].second, f = levels[i].second;
            if (moves[f] < moves[before])
                found[f].push_back({files[f].string(), "\"move\" is " + std::to_string(moves[f]) +
                                                           ", below the " + std::to_string(moves[before]) +
                                                           " of " + files[before].filename().string() +
                                                           " before it"});
        }
    }
}

}  // namespace

std::vector<Violation> CheckLevels(const std::vector<std::filesystem::path>& files, Solver& solver,
                                   const CheckOptions& options) {
    // The rules and the duplicates file by file, then the searches spread over the jobs.
    std::vector<std::vector<Violation>> found(files.size());
    std::vector<std::optional<Board>> boards(files.size());
    std::vector<int> moves(files.size(), 0);
    std::map<std::string, std::string> seen;  // position signature -> first file
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string file = files[f].string();
        auto& out = found[f];
        Level level;
        std::string error;
        // A file that stops here or at the rules leaves boards[f] empty, and both later stages
        // skip it.
        if (!ReadLevelFile(files[f], level, error)) {
            out.push_back({file, error});
            continue;
        }
        const auto broken = RuleViolations(level);
        for (const auto& message : broken) out.push_back({file, message});
        if (!broken.empty()) continue;

        const Board board = Board::FromLevel(level);
        if (options.gateRowRule) {
            // Needs a red bar, since an index of -1 would become a huge number in the cast; this
            // is why it comes after the rule check. A wrong row is reported, but the level is
            // still solved.
            const int row = board.bars[static_cast<size_t>(board.red)].line;
            if (row != GateRowFromBottom(level.side))
                out.push_back({file, "red bar on row " + std::to_string(row) +
                                         " from the bottom, the gate row of a " + std::to_string(level.side) +
                                         "x" + std::to_string(level.side) + " board is " +
                                         std::to_string(GateRowFromBottom(level.side))});
        }

        const std::string signature = PositionSignature(level);
        const std::string mirrored = PositionSignature(MirrorTopBottom(level));
        // Only the first file of a position is stored, so later copies refer to it and not to each
        // other. Looking up the mirrored signature as well finds flipped copies without storing
        // both forms.
        if (auto it = seen.find(signature); it != seen.end())
            out.push_back({file, "same position as " + it->second});
        else if (auto mit = seen.find(mirrored); mit != seen.end())
            out.push_back({file, "same position as " + mit->second + " flipped top to bottom"});
        else
            seen.emplace(signature, file);
        boards[f] = board;
        moves[f] = level.move;
    }

    // A maxStates of 0 selects the default limit.
    const size_t limit = options.maxStates ? options.maxStates : DEFAULT_MAX_STATES;
    // One solver fewer than there are jobs, because worker 0 uses the caller's: 4 jobs make 3
    // here, and 0 or 1 make none.
    std::deque<Solver> more(static_cast<size_t>(std::max(options.jobs, 1) - 1));
    std::vector<std::optional<Violation>> searched(files.size());
    // Jobs share no solver and write just to searched[f] of their own index, while boards and
    // moves are only read, so no lock is needed.
    ForEachIndex(files.size(), options.jobs, [&](size_t f, int worker) {
        if (!boards[f]) return;
        Solver& mine = worker == 0 ? solver : more[static_cast<size_t>(worker - 1)];
        const Solution solution = mine.Solve(*boards[f], false, limit);
        const std::string file = files[f].string();
        // Has to be tested first: a search cut off at the limit proves neither that the level is
        // unsolvable nor what its optimum is.
        if (!solution.complete)
            searched[f] = Violation{file, "the search stopped at the limit of " + std::to_string(limit) +
                                              " positions without an answer (raise --max-states)"};
        else if (!solution.solvable)
            searched[f] = Violation{file, "unsolvable"};
        else if (solution.moves != moves[f])
            searched[f] = Violation{file, "\"move\" is " + std::to_string(moves[f]) + ", the optimum is " +
                                              std::to_string(solution.moves)};
    });

    // Compares the move counts stated in the files, not the optima just found.
    if (options.risingRule) FallingLevels(files, boards, moves, found);

    std::vector<Violation> out;
    for (size_t f = 0; f < files.size(); ++f) {
        out.insert(out.end(), found[f].begin(), found[f].end());
        if (searched[f]) out.push_back(*searched[f]);
    }
    return out;
}

}  // namespace levels
