/*
 * Runs the bars-levels commands: RunCli picks one by the first argument and hands it the rest.
 * Three of the four describe their options in a Grammar of pointers to their own locals, which
 * Parse fills in before any work starts. Results go to `out`, errors and summaries to `err`, and
 * the returned int is the exit status. Solving is spread over worker threads, while the output is
 * written afterwards in input order.
 */
#include "levels/Cli.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <new>

#include <nlohmann/json.hpp>

#include "levels/Board.h"
#include "levels/BoardList.h"
#include "levels/Checker.h"
#include "levels/Generator.h"
#include "levels/Level.h"
#include "levels/Parallel.h"
#include "levels/Solver.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE =
    "usage: bars-levels show FILE\n"
    "       bars-levels solve [--moves] [--boards] [--jobs J] [--max-states N] FILE...\n"
    "       bars-levels check [--any-gate-row] [--any-order] [--jobs J] [--max-states N] DIR\n"
    "       bars-levels generate --side N --min M --max M --count C --seed S --out DIR [--start K]\n"
    "                            [--spare B] [--attempts A] [--max-states N] [--jobs J] [--avoid DIR]...\n";

// Both bounds are inclusive. `given` tells an option that was typed from one left out, which the
// value alone cannot do: --spare 0 and no --spare both leave 0 here.
struct NumberOption {
    const char* name;
    long long lo, hi;
    bool required = false;
    long long value = 0;
    bool given = false;
};

// Options shared by the commands that search.
NumberOption JobsOption() {
    return {"--jobs", 1, 256};
}
NumberOption MaxStatesOption() {
    return {"--max-states", 1000, 1'000'000'000};
}

// The whole text must be consumed, so "12x" fails although from_chars reads 12 from it. A minus
// sign is accepted here and left to the range check; a leading plus or space is not.
bool ParseNumber(const std::string& text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// What one command takes: switches, whole numbers in a range, texts (repeatable), and
// the rest as operands.
struct Grammar {
    // The pointers refer to variables of the calling command, which must outlive the Parse call
    // that writes through them.
    std::vector<std::pair<const char*, bool*>> switches;
    std::vector<NumberOption*> numbers;
    std::vector<std::pair<const char*, std::vector<std::string>*>> texts;
};

// 0 when the arguments fit, else 2 with the reason on `err`.
int Parse(const std::vector<std::string>& args, const Grammar& g, std::vector<std::string>& operands,
          std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Options and operands may be mixed in any order. A single dash does not make an option,
        // so "-x" becomes an operand, while a bare "--" goes on to be refused as unknown.
        if (name.size() < 2 || name.compare(0, 2, "--") != 0) {
            operands.push_back(name);
            continue;
        }
        auto flag = std::find_if(g.switches.begin(), g.switches.end(),
                                 [&](const auto& s) { return name == s.first; });
        if (flag != g.switches.end()) {
            *flag->second = true;
            continue;
        }
        auto number = std::find_if(g.numbers.begin(), g.numbers.end(),
                                   [&](const NumberOption* o) { return name == o->name; });
        auto text =
            std::find_if(g.texts.begin(), g.texts.end(), [&](const auto& t) { return name == t.first; });
        if (number == g.numbers.end() && text == g.texts.end()) {
            err << "error: unknown option " << name << "\n" << USAGE;
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << "error: " << name << " needs a value\n" << USAGE;
            return 2;
        }
        // The next argument is taken as the value whatever it looks like: "--out --jobs" names a
        // folder "--jobs". The increment keeps the loop from reading it again as an option.
        const std::string& value = args[++i];
        if (text != g.texts.end()) {
            text->second->push_back(value);
            continue;
        }
        // `number` can be dereferenced here because a name found in neither list has returned
        // above and a text option has just continued. A repeated number option overwrites the
        // earlier value, whereas repeated texts add up.
        NumberOption& o = **number;
        if (!ParseNumber(value, o.value) || o.value < o.lo || o.value > o.hi) {
            err << "error: " << name << " takes a whole number from " << o.lo << " to " << o.hi << ", not \""
                << value << "\"\n";
            return 2;
        }
        o.given = true;
    }
    // Checked after the loop, since a required option may come last. The first one missing in the
    // order of the grammar is reported.
    for (const NumberOption* o : g.numbers)
        if (o->required && !o->given) {
            err << "error: needs " << o->name << "\n" << USAGE;
            return 2;
        }
    return 0;
}

// Resolves the default here, so that the limit named in an error message is the number the search
// was given.
size_t StatesOf(const NumberOption& maxStates) {
    return maxStates.given ? static_cast<size_t>(maxStates.value) : DEFAULT_MAX_STATES;
}

constexpr const char* HELP =
    "\n"
    "Commands:\n"
    "  show FILE        print a level as the game reads it (key, cell, size of each bar)\n"
    "  solve FILE...    print the optimal number of moves of each level (--moves: and the\n"
    "                   moves); one slide of one bar, any distance, is one move. --boards:\n"
    "                   each FILE lists boards, one a line, \"[MOVES] CELLS\" with CELLS the rows\n"
    "                   from the top ('o' or '.' empty, 'A' the red bar, letters bars); a\n"
    "                   MOVES that is not the optimum is an error\n"
    "  check DIR        check every level below DIR: readable, solvable, \"move\" equal to\n"
    "                   the optimum, one horizontal red bar on the gate row (--any-gate-row:\n"
    "                   any row), no duplicates, difficulty rising within a package\n"
    "  generate ...     search for levels of side N whose optimum lies in [--min, --max]\n"
    "                   and write C of them to --out DIR\n"
    "\n"
    "Options: -h, --help  this text;  --version  the version.\n"
    "Exit status: 0 success, 1 a level failed or could not be read, 2 a usage error.\n";

#ifndef BARS_VERSION
// A build that does not define the version still compiles and reports "0".
#define BARS_VERSION "0"
#endif

// Does not go through Parse, so its one argument is a file name even if it starts with dashes. The
// board rules are not checked either, which lets a level that breaks them be printed and looked
// at.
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
    // The ordered type keeps keys in the order they are added; the plain json type would sort them
    // by name.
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

// What `solve` reads one by one: a level file, or one line of a board list.
struct SolveTask {
    std::string name;  // the file, or "FILE:LINE"
    std::string line;  // the board line; empty for a level file
};

// The tasks of `solve`: the files themselves, or with --boards every board line in them.
bool SolveTasks(const std::vector<std::string>& files, bool boards, std::vector<SolveTask>& tasks,
                std::ostream& err) {
    for (const auto& file : files) {
        if (!boards) {
            tasks.push_back({file, {}});
            continue;
        }
        // A list that cannot be opened ends the command before anything is solved. A level file is
        // opened later, by its own task, so a bad one costs only that task's answer.
        std::ifstream in(file);
        if (!in) {
            err << "error: " << file << ": cannot open the file\n";
            return false;
        }
        std::string line;
        // Skipped lines are counted too, so "FILE:LINE" gives the true line in the file: a board
        // after two comment lines is number 3.
        for (int number = 1; std::getline(in, line); ++number)
            if (!IsBlankBoardLine(line)) tasks.push_back({file + ":" + std::to_string(number), line});
    }
    return true;
}

// Works in three steps: collect the tasks, solve them in parallel into one Answer each, then write
// the answers. A task that fails does not stop the others; it only turns the final status into 1.
int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool withMoves = false, boards = false;
    NumberOption jobs = JobsOption(), maxStates = MaxStatesOption();
    std::vector<std::string> files;
    const Grammar grammar{{{"--moves", &withMoves}, {"--boards", &boards}}, {&jobs, &maxStates}, {}};
    if (const int bad = Parse(args, grammar, files, err)) return bad;
    if (files.empty()) {
        err << USAGE;
        return 2;
    }
    std::vector<SolveTask> tasks;
    if (!SolveTasks(files, boards, tasks, err)) return 1;
    const size_t limit = StatesOf(maxStates);
    // Each task's lines and errors are kept apart and written in order.
    struct Answer {
        std::string out, err;
        bool failed = false;
    };
    // Sized before the threads start and not resized afterwards. Each task writes only the element
    // at its own index, so the workers need no lock here.
    std::vector<Answer> answers(tasks.size());
    const int threads = jobs.given ? static_cast<int>(jobs.value) : 1;
    // One solver per worker, picked by the worker number passed to the lambda, so that searches
    // running at the same time do not share one.
    std::deque<Solver> solvers(static_cast<size_t>(threads));
    ForEachIndex(tasks.size(), threads, [&](size_t t, int worker) {
        const std::string& name = tasks[t].name;
        Answer& a = answers[t];
        BoardLine board;
        std::string error;
        // Both readers fill board.level. ReadLevelFile is not given the claim, so it stays -1 for
        // a level file and the comparison below is skipped; the file's own "move" is not compared
        // here.
        const bool read =
            boards ? ParseBoardLine(tasks[t].line, board, error) : ReadLevelFile(name, board.level, error);
        if (!read) {
            a.err = "error: " + name + ": " + error + "\n";
            a.failed = true;
            return;
        }
        const Level& level = board.level;
        // Must come before Board::FromLevel, which requires a level without violations. Every
        // broken rule gets a line of its own, not just the first.
        const auto broken = RuleViolations(level);
        if (!broken.empty()) {
            for (const auto& message : broken) a.err += "error: " + name + ": " + message + "\n";
            a.failed = true;
            return;
        }
        const Board bars = Board::FromLevel(level);
        const Solution solution = solvers[static_cast<size_t>(worker)].Solve(bars, withMoves, limit);
        // Tested before `solvable`, because a search cut short has proved nothing about the board
        // and must not be reported as unsolvable.
        if (!solution.complete) {
            a.err = "error: " + name + ": the search stopped at the limit of " + std::to_string(limit) +
                    " positions without an answer (raise --max-states)\n";
            a.failed = true;
            return;
        }
        // With -1 standing for no solution, any claimed number on an unsolvable board differs and
        // is an error. A claim of 0 is compared like any other, as only a negative one means that
        // none was made.
        const int found = solution.solvable ? solution.moves : -1;
        if (board.claimed >= 0 && board.claimed != found) {
            a.err =
                "error: " + name + ": the optimum is " +
                (solution.solvable ? std::to_string(found) + " moves" : std::string("none (unsolvable)")) +
                ", the line says " + std::to_string(board.claimed) + "\n";
            a.failed = true;
        }
        // There is no return after a wrong claim, so the true result is still printed beside the
        // error. An unsolvable board without a claim is a plain answer and leaves the status at 0.
        if (!solution.solvable) {
            a.out = name + " unsolvable\n";
            return;
        }
        a.out = name + " " + std::to_string(solution.moves) + "\n";
        for (const Move& m : solution.path) {
            // Each move is written as key, x step, y step, with one step zero by the bar's
            // direction. A vertical bar "B" with delta -2 gives "B 0 -2", two cells down, since y
            // counts from the bottom.
            const auto& bar = bars.bars[static_cast<size_t>(m.bar)];
            a.out += bar.key + " " + std::to_string(bar.horizontal ? m.delta : 0) + " " +
                     std::to_string(bar.horizontal ? 0 : m.delta) + "\n";
        }
    });
    // Written from one thread once the tasks are done, so the order of the lines does not depend
    // on --jobs.
    int status = 0;
    for (const Answer& a : answers) {
        out << a.out;
        err << a.err;
        if (a.failed) status = 1;
    }
    return status;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool anyGateRow = false, anyOrder = false;
    NumberOption jobs = JobsOption(), maxStates = MaxStatesOption();
    std::vector<std::string> dirs;
    const Grammar grammar{
        {{"--any-gate-row", &anyGateRow}, {"--any-order", &anyOrder}}, {&jobs, &maxStates}, {}};
    if (const int bad = Parse(args, grammar, dirs, err)) return bad;
    if (dirs.size() != 1) {
        err << USAGE;
        return 2;
    }
    CheckOptions options;
    // The switches relax rules that are on by default, hence the negation.
    options.gateRowRule = !anyGateRow;
    options.risingRule = !anyOrder;
    options.maxStates = StatesOf(maxStates);
    if (jobs.given) options.jobs = static_cast<int>(jobs.value);
    // With an error code the test returns false for a path that cannot be examined, where the
    // other overload could throw.
    std::error_code ec;
    if (!fs::is_directory(dirs[0], ec)) {
        err << "error: " << dirs[0] << " is not a directory\n";
        return 1;
    }
    const auto files = LevelFilesUnder(dirs[0]);
    // An empty folder counts as a failure, so a wrong DIR does not pass as a clean check.
    if (files.empty()) {
        err << "error: no level files (*.json) under " << dirs[0] << "\n";
        return 1;
    }
    Solver solver;
    const auto violations = CheckLevels(files, solver, options);
    // Violations go to `out` and the totals to `err`, so redirected output holds one violation a
    // line and nothing else.
    for (const auto& v : violations) out << v.file << ": " << v.message << "\n";
    err << files.size() << " level files, " << violations.size() << " violations\n";
    return violations.empty() ? 0 : 1;
}

// All arguments are checked before the disk is touched, and the output folder is created before
// the search, so a bad path shows up before the long part. Levels are written only once
// GenerateLevels has returned.
int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The fourth field marks an option as required. The seed stops at INT64_MAX because it is
    // parsed into a signed value before it becomes a uint64_t.
    NumberOption side{"--side", MIN_SIDE, MAX_SIDE, true}, minMoves{"--min", 1, 9999, true},
        maxMoves{"--max", 1, 9999, true}, count{"--count", 1, 10000, true},
        seed{"--seed", 0, INT64_MAX, true}, start{"--start", 1, 1000000}, spare{"--spare", 0, 99},
        attempts{"--attempts", 1, 100000000}, jobs = JobsOption(), maxStates = MaxStatesOption();
    std::vector<std::string> outDirs, avoid, operands;
    const Grammar grammar{
        {},
        {&side, &minMoves, &maxMoves, &count, &seed, &start, &spare, &attempts, &jobs, &maxStates},
        {{"--out", &outDirs}, {"--avoid", &avoid}}};
    if (const int bad = Parse(args, grammar, operands, err)) return bad;
    if (!operands.empty()) {
        err << "error: generate takes no operand \"" << operands[0] << "\"\n" << USAGE;
        return 2;
    }
    // Parse collects every --out it meets, so both a missing and a repeated one are caught here.
    if (outDirs.size() != 1) {
        err << "error: generate needs one --out\n" << USAGE;
        return 2;
    }
    const fs::path outDir = outDirs[0];
    GenerateOptions options;
    options.side = static_cast<int>(side.value);
    options.minMoves = static_cast<int>(minMoves.value);
    options.maxMoves = static_cast<int>(maxMoves.value);
    options.count = static_cast<int>(count.value);
    options.seed = static_cast<uint64_t>(seed.value);
    const long long first = start.given ? start.value : 1;
    // Options that were not given are not copied, which leaves the defaults of GenerateOptions in
    // force; copying them regardless would put 0 in their place.
    if (spare.given) options.spareBars = static_cast<int>(spare.value);
    if (attempts.given) options.attempts = static_cast<int>(attempts.value);
    if (maxStates.given) options.maxStates = static_cast<size_t>(maxStates.value);
    if (jobs.given) options.jobs = static_cast<int>(jobs.value);
    if (options.minMoves > options.maxMoves) {
        err << "error: --min is above --max\n";
        return 2;
    }
    // A file that does not read only brings a warning, and the run goes on without it in the list
    // to avoid.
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
    // A folder that already exists is not an error, so a second run can add to it with another
    // --start.
    fs::create_directories(outDir, ec);
    if (ec) {
        err << "error: cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    Solver solver;
    const auto levels = GenerateLevels(options, solver, &err);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Numbering runs on from --start: with 5, the first two files are level_5.json and
        // level_6.json. A file of the same name is overwritten.
        const fs::path file =
            outDir / ("level_" + std::to_string(first + static_cast<long long>(i)) + ".json");
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << LevelText(levels[i]);
        // Also catches a file that did not open, because writing to such a stream leaves it
        // failed. Files written before it stay in place.
        if (!f) {
            err << "error: cannot write " << file.string() << "\n";
            return 1;
        }
        out << file.string() << " " << levels[i].move << "\n";
    }
    // The levels that were found are already on disk and listed by now; status 1 tells a script
    // that the set is short.
    if (static_cast<int>(levels.size()) < options.count) {
        err << "error: made " << levels.size() << " of " << options.count << " levels; try more --attempts\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Help and version are recognised only as the first argument: "solve -h" looks for a file called
// "-h".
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
    try {
        if (args[0] == "show") return Show(rest, out, err);
        if (args[0] == "solve") return Solve(rest, out, err);
        if (args[0] == "check") return Check(rest, out, err);
        if (args[0] == "generate") return Generate(rest, out, err);
    } catch (const std::bad_alloc&) {
        // A --max-states far above what the machine holds: say so rather than abort.
        err << "error: out of memory; the search needs more than this machine has (lower --max-states)\n";
        return 1;
    }
    err << "error: unknown command " << args[0] << "\n" << USAGE;
    return 2;
}

}  // namespace levels
