#include "levels/Cli.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levels/Board.h"
#include "levels/Checker.h"
#include "levels/Generator.h"
#include "levels/Level.h"
#include "levels/Solver.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE =
    "usage: bars-levels show FILE\n"
    "       bars-levels solve [--moves] FILE...\n"
    "       bars-levels check [--any-gate-row] DIR\n"
    "       bars-levels generate --side N --min M --max M --count C --seed S --out DIR [--start K]\n"
    "                            [--spare B] [--attempts A] [--max-states N] [--avoid DIR]...\n";

constexpr const char* HELP =
    "\n"
    "Commands:\n"
    "  show FILE        print a level as the game reads it (key, cell, size of each bar)\n"
    "  solve FILE...    print the optimal number of moves of each level (--moves: and the\n"
    "                   moves); one slide of one bar, any distance, is one move\n"
    "  check DIR        check every level below DIR: readable, solvable, \"move\" equal to\n"
    "                   the optimum, one horizontal red bar on the gate row (--any-gate-row:\n"
    "                   any row), no duplicates, difficulty rising within a package\n"
    "  generate ...     search for levels of side N whose optimum lies in [--min, --max]\n"
    "                   and write C of them to --out DIR\n"
    "\n"
    "Options: -h, --help  this text;  --version  the version.\n"
    "Exit status: 0 success, 1 a level failed or could not be read, 2 a usage error.\n";

#ifndef BARS_VERSION
#define BARS_VERSION "0"
#endif

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << USAGE;
        return 2;
    }
    Level level;
    std::string error;
    if (!ReadLevelFile(args[0], level, error)) {
        err << "error: " << args[0] << ": " << error << "\n";
        return 1;
    }
    nlohmann::ordered_json doc;
    doc["move"] = level.move;
    doc["matrix"] = level.side;
    doc["bars"] = nlohmann::ordered_json::array();
    for (const auto& p : level.pieces) {
        nlohmann::ordered_json bar;
        bar["key"] = p.key;
        bar["x"] = p.x;
        bar["y"] = p.y;
        bar["w"] = p.w;
        bar["h"] = p.h;
        doc["bars"].push_back(bar);
    }
    out << doc.dump() << "\n";
    return 0;
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool withMoves = false;
    std::vector<std::string> files;
    for (const auto& a : args) {
        if (a == "--moves")
            withMoves = true;
        else
            files.push_back(a);
    }
    if (files.empty()) {
        err << USAGE;
        return 2;
    }
    Solver solver;
    int status = 0;
    for (const auto& file : files) {
        Level level;
        std::string error;
        if (!ReadLevelFile(file, level, error)) {
            err << "error: " << file << ": " << error << "\n";
            status = 1;
            continue;
        }
        const auto broken = RuleViolations(level);
        if (!broken.empty()) {
            for (const auto& message : broken) err << "error: " << file << ": " << message << "\n";
            status = 1;
            continue;
        }
        const Board board = Board::FromLevel(level);
        const Solution solution = solver.Solve(board, withMoves);
        if (!solution.solvable) {
            out << file << " unsolvable\n";
            continue;
        }
        out << file << " " << solution.moves << "\n";
        for (const Move& m : solution.path) {
            const auto& bar = board.bars[static_cast<size_t>(m.bar)];
            out << bar.key << " " << (bar.horizontal ? m.delta : 0) << " " << (bar.horizontal ? 0 : m.delta)
                << "\n";
        }
    }
    return status;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    std::vector<std::string> dirs;
    for (const auto& a : args) {
        if (a == "--any-gate-row")
            options.gateRowRule = false;
        else
            dirs.push_back(a);
    }
    if (dirs.size() != 1) {
        err << USAGE;
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(dirs[0], ec)) {
        err << "error: " << dirs[0] << " is not a directory\n";
        return 1;
    }
    const auto files = LevelFilesUnder(dirs[0]);
    if (files.empty()) {
        err << "error: no level files (*.json) under " << dirs[0] << "\n";
        return 1;
    }
    Solver solver;
    const auto violations = CheckLevels(files, solver, options);
    for (const auto& v : violations) out << v.file << ": " << v.message << "\n";
    err << files.size() << " level files, " << violations.size() << " violations\n";
    return violations.empty() ? 0 : 1;
}

bool ParseNumber(const std::string& text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    struct NumberOption {
        const char* name;
        long long lo, hi;
        bool required;
        long long value = 0;
        bool given = false;
    };
    NumberOption numbers[] = {{"--side", MIN_SIDE, MAX_SIDE, true},
                              {"--min", 1, 9999, true},
                              {"--max", 1, 9999, true},
                              {"--count", 1, 10000, true},
                              {"--seed", 0, INT64_MAX, true},
                              {"--start", 1, 1000000, false},
                              {"--spare", 0, 99, false},
                              {"--attempts", 1, 100000000, false},
                              {"--max-states", 1000, 100000000, false}};
    fs::path outDir;
    std::vector<fs::path> avoid;
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            err << "error: " << name << " needs a value\n" << USAGE;
            return 2;
        }
        const std::string& value = args[i + 1];
        if (name == "--out") {
            outDir = value;
            continue;
        }
        if (name == "--avoid") {
            avoid.emplace_back(value);
            continue;
        }
        auto option = std::find_if(std::begin(numbers), std::end(numbers),
                                   [&](const NumberOption& o) { return name == o.name; });
        if (option == std::end(numbers)) {
            err << "error: unknown option " << name << "\n" << USAGE;
            return 2;
        }
        if (!ParseNumber(value, option->value) || option->value < option->lo || option->value > option->hi) {
            err << "error: " << name << " takes a whole number from " << option->lo << " to " << option->hi
                << ", not \"" << value << "\"\n";
            return 2;
        }
        option->given = true;
    }
    for (const auto& o : numbers)
        if (o.required && !o.given) {
            err << "error: generate needs " << o.name << "\n" << USAGE;
            return 2;
        }
    if (outDir.empty()) {
        err << "error: generate needs --out\n" << USAGE;
        return 2;
    }
    GenerateOptions options;
    options.side = static_cast<int>(numbers[0].value);
    options.minMoves = static_cast<int>(numbers[1].value);
    options.maxMoves = static_cast<int>(numbers[2].value);
    options.count = static_cast<int>(numbers[3].value);
    options.seed = static_cast<uint64_t>(numbers[4].value);
    const long long start = numbers[5].given ? numbers[5].value : 1;
    if (numbers[6].given) options.spareBars = static_cast<int>(numbers[6].value);
    if (numbers[7].given) options.attempts = static_cast<int>(numbers[7].value);
    if (numbers[8].given) options.maxStates = static_cast<size_t>(numbers[8].value);
    if (options.minMoves > options.maxMoves) {
        err << "error: --min is above --max\n";
        return 2;
    }
    for (const auto& dir : avoid) {
        for (const auto& file : LevelFilesUnder(dir)) {
            Level level;
            std::string error;
            if (ReadLevelFile(file, level, error))
                options.avoid.push_back(level);
            else
                err << "warning: " << file.string() << ": " << error << " (not avoided)\n";
        }
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        err << "error: cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    Solver solver;
    const auto levels = GenerateLevels(options, solver, &err);
    for (size_t i = 0; i < levels.size(); ++i) {
        const fs::path file =
            outDir / ("level_" + std::to_string(start + static_cast<long long>(i)) + ".json");
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << LevelText(levels[i]);
        if (!f) {
            err << "error: cannot write " << file.string() << "\n";
            return 1;
        }
        out << file.string() << " " << levels[i].move << "\n";
    }
    if (static_cast<int>(levels.size()) < options.count) {
        err << "error: made " << levels.size() << " of " << options.count << " levels; try more --attempts\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << USAGE;
        return 2;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        out << USAGE << HELP;
        return 0;
    }
    if (args[0] == "--version") {
        out << "bars-levels " << BARS_VERSION << "\n";
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "show") return Show(rest, out, err);
    if (args[0] == "solve") return Solve(rest, out, err);
    if (args[0] == "check") return Check(rest, out, err);
    if (args[0] == "generate") return Generate(rest, out, err);
    err << "error: unknown command " << args[0] << "\n" << USAGE;
    return 2;
}

}  // namespace levels
