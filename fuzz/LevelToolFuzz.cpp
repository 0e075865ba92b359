// The level tool's read, check and (bounded) solve on any text.
#include <cstdint>
#include <string>

#include "levels/Board.h"
#include "levels/Level.h"
#include "levels/Solver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static levels::Solver solver;
    levels::Level level;
    std::string error;
    if (!levels::ParseLevel(std::string(reinterpret_cast<const char*>(data), size), "fuzz", level, error))
        return 0;
    if (!levels::RuleViolations(level).empty()) return 0;
    const levels::Board board = levels::Board::FromLevel(level);
    // The text a level writes reads back as the same level.
    levels::Level again;
    if (!levels::ParseLevel(levels::LevelText(level), "fuzz", again, error) ||
        levels::PositionSignature(again) != levels::PositionSignature(level))
        __builtin_trap();
    const levels::ClusterInfo info = solver.Explore(board, 20000);
    if (info.complete && info.startDistance >= 0 && info.maxDistance < info.startDistance) __builtin_trap();
    return 0;
}
