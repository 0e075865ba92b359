/*
 * Turns level text into a Level and back, and derives facts from a Level's geometry. ReadLevelFile
 * loads a file's bytes and hands them to ParseLevel, which fills the struct and turns the reader's
 * exceptions into a false return with a message. ParseLevel does not apply the board rules itself;
 * RuleViolations does that on the filled struct, using the row and cell counts gathered while
 * parsing. The remaining functions take a Level and return a new value, keeping no state between
 * calls. Piece coordinates count y from the bottom, while the grid text runs from the top, so
 * LevelText has to flip the rows.
 */
#include "levels/Level.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

namespace levels {

bool ParseLevel(const std::string& text, const std::string& source, Level& level, std::string& error) {
    try {
        const nlohmann::json root = GameUtils::ParseLevelText(text, source);
        // Drops whatever the caller's Level held, as pieces are appended below. If a later read
        // throws, the level stays partly filled, so use it only after a true return.
        level = Level{};
        level.move = GameUtils::ReadInt(root, "move");
        level.side = GameUtils::ReadInt(root, "matrix");
        const std::string grid = GameUtils::ValueText(root, "bars");
        level.rows = GameUtils::CountRows(grid);
        // Cells are tallied per key because a piece holds just a position and a size. A key in
        // columns 0 and 2 of one row has 2 cells in a 3x1 box, which RuleViolations reports as a
        // gap.
        std::map<std::string, int> cellCount;
        for (const auto& cell : GameUtils::GetCells(grid)) ++cellCount[cell.key];
        for (const auto& bar : GameUtils::GetBars(root)) {
            Level::Piece piece;
            piece.key = bar.key;
            piece.x = static_cast<int>(bar.pos.x);
            piece.y = static_cast<int>(bar.pos.y);
            piece.w = static_cast<int>(bar.size.x);
            piece.h = static_cast<int>(bar.size.y);
            piece.cells = cellCount[bar.key];
            level.pieces.push_back(piece);
        }
        return true;
    } catch (const LevelFormatError& e) {
        error = e.what();
        // The prefix is cut only when the message starts with it; other messages pass unchanged.
        if (error.rfind(source + ": ", 0) == 0) error.erase(0, source.size() + 2);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return false;
}

bool ReadLevelFile(const std::filesystem::path& file, Level& level, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), file.string(), level, error);
}

std::string LevelText(const Level& level) {
    std::vector<std::string> grid(static_cast<size_t>(level.side * level.side), "-");
    // Row 0 of the text is the top one: with side 6, a cell at y = 0 lands in row 5, index 30 + x.
    // Cells outside the board are dropped, and where pieces overlap the later one's key stays.
    for (const auto& p : level.pieces)
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x)
                if (x >= 0 && y >= 0 && x < level.side && y < level.side)
                    grid[static_cast<size_t>((level.side - 1 - y) * level.side + x)] = p.key;
    std::string rows;
    for (int r = 0; r < level.side; ++r) {
        if (r > 0) rows += " . ";
        for (int x = 0; x < level.side; ++x) {
            if (x > 0) rows += ' ';
            rows += grid[static_cast<size_t>(r * level.side + x)];
        }
    }
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json doc;
    doc["move"] = level.move;
    doc["matrix"] = level.side;
    doc["bars"] = rows;
    return doc.dump() + "\n";
}

std::vector<std::string> RuleViolations(const Level& level) {
    std::vector<std::string> out;
    const int n = level.side;
    if (n < MIN_SIDE || n > MAX_SIDE) {
        out.push_back("board side " + std::to_string(n) + " is outside " + std::to_string(MIN_SIDE) + ".." +
                      std::to_string(MAX_SIDE));
        // The remaining checks measure against the side, so they are skipped when it is out of
        // range.
        return out;
    }
    if (level.rows != n)
        out.push_back("the grid has " + std::to_string(level.rows) + " rows for a board of " +
                      std::to_string(n));

    int reds = 0;
    for (const auto& p : level.pieces) {
        const std::string name =
            p.key.empty() ? std::string("bar with the empty key (a stray '.'?)") : "bar \"" + p.key + "\"";
        const int thickness = std::min(p.w, p.h);
        const int length = std::max(p.w, p.h);
        if (p.IsRed()) {
            ++reds;
            if (!p.Horizontal())
                out.push_back("red bar \"0\" is not horizontal");
            else if (p.w != 2 || p.h != 1)
                out.push_back("red bar \"0\" must be 2x1, is " + std::to_string(p.w) + "x" +
                              std::to_string(p.h));
        } else if (thickness != 1) {
            out.push_back(name + " is " + std::to_string(p.w) + "x" + std::to_string(p.h) +
                          ", not one cell thick");
        } else if (length < 2 || length > 3) {
            out.push_back(name + " has length " + std::to_string(length) + ", must be 2 or 3");
        }
        if (p.x < 0 || p.y < 0 || p.x + p.w > n || p.y + p.h > n)
            out.push_back(name + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") size " +
                          std::to_string(p.w) + "x" + std::to_string(p.h) + " leaves the board");
        if (p.cells < p.w * p.h)
            out.push_back(name + " has a gap (" + std::to_string(p.cells) + " cells in a " +
                          std::to_string(p.w) + "x" + std::to_string(p.h) + " box)");
    }
    if (reds == 0) out.push_back("no red bar \"0\"");
    for (size_t i = 0; i < level.pieces.size(); ++i)
        for (size_t j = i + 1; j < level.pieces.size(); ++j) {
            const auto& a = level.pieces[i];
            const auto& b = level.pieces[j];
            // Strict comparisons on half-open spans let bars touch: one at x = 0 with width 2 and
            // one at x = 2 do not overlap, since 2 < 2 is false.
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                out.push_back("bars \"" + a.key + "\" and \"" + b.key + "\" overlap");
        }
    return out;
}

std::string PositionSignature(const Level& level) {
    std::vector<std::tuple<bool, int, int, int, int>> bars;
    // The negated flag sorts the red bar first, and sorting makes the order of the pieces
    // irrelevant. Keys are left out, apart from marking red.
    for (const auto& p : level.pieces) bars.emplace_back(!p.IsRed(), p.x, p.y, p.w, p.h);
    std::sort(bars.begin(), bars.end());
    std::string sig = std::to_string(level.side) + ":";
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "literal" + std::string.
    for (const auto& [plain, x, y, w, h] : bars) {
        sig += plain ? 'b' : 'r';
        for (int v : {x, y, w, h}) {
            sig += std::to_string(v);
            sig += ',';
        }
        // Replaces the bar's last comma, so a red bar at (1,3) on side 6 gives "6:r1,3,2,1;".
        sig.back() = ';';
    }
    return sig;
}

Level MirrorTopBottom(const Level& level) {
    Level m = level;
    // The old top edge becomes the new bottom: with side 6, a bar at y = 0 of height 3 moves to y
    // = 3. Mirroring twice restores the level.
    for (auto& p : m.pieces) p.y = level.side - p.y - p.h;
    return m;
}

int GateRowFromBottom(int side) {
    // Side 6 gives row 2 from the top, hence 5 - 2 = 3 from the bottom; for odd sides both counts
    // agree, such as 3 for side 7.
    return side - 1 - (side - 1) / 2;
}

}  // namespace levels
