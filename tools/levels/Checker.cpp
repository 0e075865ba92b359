#include "levels/Checker.h"

#include <algorithm>
#include <map>

#include "levels/Board.h"
#include "levels/Level.h"
#include "levels/Solver.h"

namespace levels {

std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Violation> CheckLevels(const std::vector<std::filesystem::path>& files, Solver& solver,
                                   const CheckOptions& options) {
    std::vector<Violation> out;
    std::map<std::string, std::string> seen;  // position signature -> first file
    for (const auto& path : files) {
        const std::string file = path.string();
        Level level;
        std::string error;
        if (!ReadLevelFile(path, level, error)) {
            out.push_back({file, error});
            continue;
        }
        const auto broken = RuleViolations(level);
        for (const auto& message : broken) out.push_back({file, message});
        if (!broken.empty()) continue;

        if (options.gateRowRule) {
            const Board board = Board::FromLevel(level);
            const int row = board.bars[static_cast<size_t>(board.red)].line;
            if (row != GateRowFromBottom(level.side))
                out.push_back({file, "red bar on row " + std::to_string(row) +
                                         " from the bottom, the gate row of a " + std::to_string(level.side) +
                                         "x" + std::to_string(level.side) + " board is " +
                                         std::to_string(GateRowFromBottom(level.side))});
        }

        const std::string signature = PositionSignature(level);
        const std::string mirrored = PositionSignature(MirrorTopBottom(level));
        if (auto it = seen.find(signature); it != seen.end())
            out.push_back({file, "same position as " + it->second});
        else if (auto mit = seen.find(mirrored); mit != seen.end())
            out.push_back({file, "same position as " + mit->second + " flipped top to bottom"});
        else
            seen.emplace(signature, file);

        const Solution solution = solver.Solve(Board::FromLevel(level));
        if (!solution.solvable)
            out.push_back({file, "unsolvable"});
        else if (solution.moves != level.move)
            out.push_back({file, "\"move\" is " + std::to_string(level.move) + ", the optimum is " +
                                     std::to_string(solution.moves)});
    }
    return out;
}

}  // namespace levels
